/*
 * Holds the strings of a list widget and keeps a sibling drop-down's selected index on the same
 * item as strings are inserted or removed; every change ends in Changed, which invalidates the
 * view and broadcasts kListContentsChangedMessage when the flags allow.
 */
#include "host/app/StringListControlData.h"

#include "host/sdk/IControlView.h"
#include "host/sdk/IDropDownListController.h"
#include "host/sdk/ISubject.h"

PMString StringListControlData::GetString(int32 index) const {
    // Out-of-range indexes give a default PMString.
    return index >= 0 && index < Length() ? items_[static_cast<size_t>(index)] : PMString();
}

int32 StringListControlData::GetIndex(const PMString& text) const {
    // -1 when no item equals text; with duplicates the first index is returned.
    for (int32 i = 0; i < Length(); ++i)
        if (items_[static_cast<size_t>(i)] == text) return i;
    return -1;
}

void StringListControlData::AddString(const PMString& text, int32 index, bool16 invalidate, bool16 notify) {
    // An index outside 0 to Length() - 1 appends, and appending needs no shift of the selection.
    if (index < 0 || index >= Length()) {
        items_.push_back(text);
    } else {
        items_.insert(items_.begin() + index, text);
        // The selected item stays the same item.
        if (auto* dropDown = Sibling<IDropDownListController>(); dropDown && dropDown->GetSelected() >= index)
            dropDown->Select(dropDown->GetSelected() + 1, kFalse, kFalse);
    }
    Changed(invalidate, notify);
}

void StringListControlData::RemoveString(int32 index, bool16 invalidate, bool16 notify) {
    if (index < 0 || index >= Length()) return;
    auto* dropDown = Sibling<IDropDownListController>();
    const int32 selected = dropDown ? dropDown->GetSelected() : IDropDownListController::kNoSelection;
    items_.erase(items_.begin() + index);
    // With item 4 selected, removing 2 selects 3, removing 4 clears the selection and removing 6
    // leaves it; these drop-down updates neither invalidate nor notify.
    if (dropDown && selected != IDropDownListController::kNoSelection && selected >= index)
        dropDown->Select(selected == index ? IDropDownListController::kNoSelection : selected - 1, kFalse, kFalse);
    Changed(invalidate, notify);
}

void StringListControlData::Clear(bool16 invalidate, bool16 notify) {
    items_.clear();
    if (auto* dropDown = Sibling<IDropDownListController>()) dropDown->Select(IDropDownListController::kNoSelection, kFalse, kFalse);
    Changed(invalidate, notify);
}

void StringListControlData::Changed(bool16 invalidate, bool16 notify) {
    if (auto* view = Sibling<IControlView>(); view && invalidate) view->Invalidate();
    if (auto* subject = Sibling<ISubject>(); subject && notify)
        subject->Change(kListContentsChangedMessage, IStringListControlData::kDefaultIID);
}
