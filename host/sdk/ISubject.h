#pragma once
// The broadcaster of a widget's (or the host's) changes. Observers attach
// for one protocol (the interface ID of the data that changes, for example
// ITriStateControlData::kDefaultIID) and are told every change broadcast on
// it. Implemented by the host. Main thread only.
//
// The subject does not own its observers: an observer must detach before it
// goes (AutoDetach). While a change is told, observers may attach and
// detach: one detached meanwhile is not called any more, one attached
// meanwhile hears from the next change on. The subject's boss and each
// observer's boss are kept alive until the observer's Update returns, so an
// observer may close the dialog it belongs to.
#include "host/sdk/IPMUnknown.h"

class IObserver;

class ISubject : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(303);

    // Attaching the same observer for the same protocol twice keeps one entry.
    virtual void AttachObserver(IObserver* observer, const PMIID& protocol) = 0;
    virtual void DetachObserver(IObserver* observer, const PMIID& protocol) = 0;
    virtual bool16 IsAttached(const IObserver* observer, const PMIID& protocol) const = 0;
    // Tells every observer attached for `protocol`, in the order they
    // attached: Update(theChange, this subject, protocol, changedBy).
    virtual void Change(const ClassID& theChange, const PMIID& protocol, void* changedBy = nullptr) = 0;
};
