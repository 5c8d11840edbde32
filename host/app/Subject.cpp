/*
 * Keeps a flat list of observer and protocol pairs; Change tells each observer attached for the
 * changed protocol.
 */
#include "host/app/Subject.h"

#include <algorithm>

#include "host/sdk/IObserver.h"

void Subject::AttachObserver(IObserver* observer, const PMIID& protocol) {
    // Null observers and repeated pairs are ignored, so each pair appears at most once.
    if (!observer || IsAttached(observer, protocol)) return;
    entries_.push_back(Entry{observer, protocol});
}

void Subject::DetachObserver(IObserver* observer, const PMIID& protocol) {
    std::erase_if(entries_, [&](const Entry& e) { return e.observer == observer && e.protocol == protocol; });
}

bool16 Subject::IsAttached(const IObserver* observer, const PMIID& protocol) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.observer == observer && e.protocol == protocol; })
               ? kTrue
               : kFalse;
}

void Subject::Change(const ClassID& theChange, const PMIID& protocol, void* changedBy) {
    // Works from a snapshot because an Update call may attach or detach observers and so change
    // entries_ during the loop.
    std::vector<IObserver*> told;
    for (const auto& e : entries_)
        if (e.protocol == protocol) told.push_back(e.observer);
    if (told.empty()) return;
    // Observers may close the dialog this widget is on; keep both alive.
    AddRef();
    for (IObserver* observer : told) {
        if (!IsAttached(observer, protocol)) continue;  // detached by an earlier observer
        // The reference held around Update keeps each observer alive through its own call.
        observer->AddRef();
        observer->Update(theChange, this, protocol, changedBy);
        observer->Release();
    }
    Release();
}
