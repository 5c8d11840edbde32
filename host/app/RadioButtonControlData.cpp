/*
 * Before a radio button is marked selected, each sibling under the same parent panel that is a
 * radio button and currently selected is set unselected with the same invalidate and notify flags;
 * then the base class stores the new state.
 */
#include "host/app/RadioButtonControlData.h"

#include "host/app/IWidgetKind.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/IWidgetParent.h"
#include "host/sdk/InterfacePtr.h"

void RadioButtonControlData::SetState(TriState state, bool16 invalidate, bool16 notify) {
    if (state == kSelected) {
        auto* self = Sibling<IControlView>();
        auto* link = Sibling<IWidgetParent>();
        // With no parent link or parent panel the loop is skipped, and only this button changes.
        InterfacePtr<IPanelControlData> siblings(link ? link->GetParent() : nullptr, UseDefaultIID());
        for (int32 i = 0; siblings && i < siblings->Length(); ++i) {
            IControlView* other = siblings->GetWidget(i);
            if (other == self) continue;
            InterfacePtr<IWidgetKind> kind(other, UseDefaultIID());
            InterfacePtr<ITriStateControlData> data(other, UseDefaultIID());
            if (kind && kind->GetKind() == WidgetKind::kRadioButton && data && data->IsSelected())
                data->SetState(kUnselected, invalidate, notify);
        }
    }
    TriStateControlData::SetState(state, invalidate, notify);
}
