#pragma once
// Answered by every persistent boss: where it is stored.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/UIDRef.h"

class IPMPersist : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(1);
    virtual IDataBase* GetDataBase() const = 0;
    virtual UID GetUID() const = 0;
};
