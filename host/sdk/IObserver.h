#pragma once
// A receiver of changes broadcast by subjects (ISubject).
//
// The host calls AutoAttach on the observer (under IObserver::kDefaultIID)
// of every widget of a panel when it shows the panel and of a dialog when it
// opens the dialog (after InitializeDialogFields), and AutoDetach when it
// hides the panel or closes the dialog. Base class: CObserver. Main thread
// only.
#include "host/sdk/IPMUnknown.h"

class ISubject;

class IObserver : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(304);

    virtual void AutoAttach() = 0;
    virtual void AutoDetach() = 0;
    // A change of `theSubject` on `protocol` (see the messages beside the
    // data interfaces, such as kTrueStateMessage).
    virtual void Update(const ClassID& theChange, ISubject* theSubject, const PMIID& protocol, void* changedBy) = 0;
};
