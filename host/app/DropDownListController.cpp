/*
 * Keeps the selected index as its own state and reads the item count from the sibling string list
 * on the same boss. The stored index can outlast a list that later shrinks, which is why
 * GetSelected hides an index past the list's end.
 */
#include "host/app/DropDownListController.h"

#include "host/sdk/IControlView.h"
#include "host/sdk/IStringListControlData.h"
#include "host/sdk/ISubject.h"

bool16 DropDownListController::Select(int32 index, bool16 invalidate, bool16 notify) {
    auto* list = Sibling<IStringListControlData>();
    const int32 length = list ? list->Length() : 0;
    if (index < kNoSelection || index >= length) return kFalse;
    selected_ = index;
    // Invalidating and notifying each happen only when asked and only when the boss has that
    // interface.
    if (auto* view = Sibling<IControlView>(); view && invalidate) view->Invalidate();
    if (auto* subject = Sibling<ISubject>(); subject && notify)
        subject->Change(kPopupChangeStateMessage, IStringListControlData::kDefaultIID);
    return kTrue;
}

int32 DropDownListController::GetSelected() const {
    auto* list = Sibling<IStringListControlData>();
    return list && selected_ < list->Length() ? selected_ : kNoSelection;
}
