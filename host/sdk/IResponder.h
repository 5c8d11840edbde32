#pragma once
// A responder to host signals, on the same boss as its service provider
// (IK2ServiceProvider): the host makes the boss for a signal whose service ID
// the provider lists and calls Respond with the signal manager, on the main
// thread, in the middle of the operation signalled.
#include "host/sdk/IK2ServiceProvider.h"
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/UIDRef.h"

// The data of a document signal: the document concerned. After a close its
// UIDRef is an identity only (the document is gone).
class IDocumentSignalData {
public:
    virtual ~IDocumentSignalData() = default;
    virtual UIDRef GetDocument() const = 0;
};

// The signal being sent.
class ISignalMgr {
public:
    virtual ~ISignalMgr() = default;
    virtual ServiceID GetServiceID() const = 0;
    // The document signal's data; null for a signal that has none.
    virtual const IDocumentSignalData* GetDocumentSignalData() const = 0;
    // A responder may report that it failed; the host goes on.
    virtual void SetSignalFailed(bool16 failed) = 0;
    virtual bool16 GetSignalFailed() const = 0;
};

class IResponder : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(141);
    virtual void Respond(ISignalMgr* signalMgr) = 0;
    // The service ID of the provider on the same boss (0 without one).
    virtual ServiceID GetResponderService() = 0;
    virtual void SignalFailed(ISignalMgr* signalMgr) = 0;
};
