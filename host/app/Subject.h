/*
 * Declares the subject: entries_ lists observer and protocol pairs in attach order, which is also
 * the order in which Change tells them.
 */
#pragma once
// The host's ISubject (kSubjectImpl): on every widget and on the user
// interface boss.
#include <vector>

#include "host/sdk/ISubject.h"
#include "host/sdk/ObjectModel.h"

class Subject : public CPMUnknown<ISubject> {
public:
    explicit Subject(Boss* boss) : CPMUnknown<ISubject>(boss) {}

    void AttachObserver(IObserver* observer, const PMIID& protocol) override;
    void DetachObserver(IObserver* observer, const PMIID& protocol) override;
    bool16 IsAttached(const IObserver* observer, const PMIID& protocol) const override;
    void Change(const ClassID& theChange, const PMIID& protocol, void* changedBy = nullptr) override;

private:
    struct Entry {
        // Attaching takes no reference, so an observer has to detach before it is destroyed.
        IObserver* observer;
        PMIID protocol;
    };
    std::vector<Entry> entries_;
};
