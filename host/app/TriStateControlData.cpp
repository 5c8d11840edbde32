/*
 * Keeps a control's tri-state. When asked, it invalidates the control's view and notifies its
 * subject with a message that matches the new state.
 */
#include "host/app/TriStateControlData.h"

#include "host/sdk/IControlView.h"
#include "host/sdk/ISubject.h"

void TriStateControlData::SetState(TriState state, bool16 invalidate, bool16 notify) {
    state_ = state;
    if (auto* view = Sibling<IControlView>(); view && invalidate) view->Invalidate();
    if (auto* subject = Sibling<ISubject>(); subject && notify) {
        // Any state that is neither selected nor unselected gets the unknown-state message.
        const ClassID message = state == kSelected ? kTrueStateMessage
                                : state == kUnselected ? kFalseStateMessage
                                                       : kUnknownStateMessage;
        subject->Change(message, ITriStateControlData::kDefaultIID);
    }
}
