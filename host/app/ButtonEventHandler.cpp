/*
 * Presses a push button when the left button is released. The press itself is only accepted. On
 * release, if the control view is enabled, the tri-state data is selected and then unselected,
 * both with notification.
 */
#include "host/app/ButtonEventHandler.h"

#include "host/sdk/IControlView.h"
#include "host/sdk/ITriStateControlData.h"

bool16 ButtonEventHandler::LButtonDn(IEvent*) { return kTrue; }

bool16 ButtonEventHandler::LButtonUp(IEvent*) {
    auto* view = Sibling<IControlView>();
    auto* state = Sibling<ITriStateControlData>();
    // A missing sibling interface or a disabled view leaves the click unhandled.
    if (!view || !state || !view->IsEnabled()) return kFalse;
    state->SetState(ITriStateControlData::kSelected, kTrue, kTrue);
    state->SetState(ITriStateControlData::kUnselected, kTrue, kFalse);
    return kTrue;
}
