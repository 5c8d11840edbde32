/*
 * A left button release on an enabled button selects it with invalidation and notification; the
 * press is consumed without any change.
 */
#include "host/app/RadioButtonEventHandler.h"

#include "host/sdk/IControlView.h"
#include "host/sdk/ITriStateControlData.h"

bool16 RadioButtonEventHandler::LButtonDn(IEvent*) { return kTrue; }

bool16 RadioButtonEventHandler::LButtonUp(IEvent*) {
    auto* view = Sibling<IControlView>();
    auto* state = Sibling<ITriStateControlData>();
    if (!view || !state || !view->IsEnabled()) return kFalse;
    state->Select(kTrue, kTrue);
    return kTrue;
}
