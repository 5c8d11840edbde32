#pragma once
// A database of persistent objects (a document, or the application's
// workspace). Implemented by the host.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMString.h"
#include "host/sdk/UIDRef.h"

class IDataBase {
public:
    virtual ~IDataBase() = default;
    // The object's `iid` interface, owned by the caller; null when there is
    // no such object or interface.
    virtual IPMUnknown* Instantiate(UID uid, PMIID iid) const = 0;
    virtual UID GetRootUID() const = 0;
    virtual ClassID GetClass(UID uid) const = 0;
    virtual PMString GetName() const = 0;
};
