/*
 * Stores (action, state) pairs in the order they were added. A read out of range answers an empty
 * ActionID or kDisabled_Unselected, and a write out of range does nothing.
 */
#include "host/app/ActionStateList.h"

ActionID ActionStateList::GetNthAction(int32 n) const {
    return n >= 0 && n < Length() ? entries_[static_cast<size_t>(n)].first : ActionID();
}

int16 ActionStateList::GetNthActionState(int32 n) const {
    return n >= 0 && n < Length() ? entries_[static_cast<size_t>(n)].second : kDisabled_Unselected;
}

void ActionStateList::SetNthActionState(int32 n, int16 state) {
    if (n >= 0 && n < Length()) entries_[static_cast<size_t>(n)].second = state;
}

void ActionStateList::AddAction(ActionID action, int16 state) { entries_.emplace_back(action, state); }
