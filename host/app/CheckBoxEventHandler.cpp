/*
 * Toggles a check box when the left button is released: an enabled control's tri-state data is
 * deselected if it is selected and selected otherwise, with notification.
 */
#include "host/app/CheckBoxEventHandler.h"

#include "host/sdk/IControlView.h"
#include "host/sdk/ITriStateControlData.h"

bool16 CheckBoxEventHandler::LButtonDn(IEvent*) { return kTrue; }

bool16 CheckBoxEventHandler::LButtonUp(IEvent*) {
    auto* view = Sibling<IControlView>();
    auto* state = Sibling<ITriStateControlData>();
    if (!view || !state || !view->IsEnabled()) return kFalse;
    if (state->IsSelected()) state->Deselect(kTrue, kTrue);
    else state->Select(kTrue, kTrue);
    return kTrue;
}
