/*
 * Links UIDRefs and interfaces: instantiates an interface through the reference's database, or
 * recovers a boss's reference through its persistence interface.
 */
#include "host/sdk/InterfacePtr.h"

#include "host/sdk/IDataBase.h"
#include "host/sdk/IPMPersist.h"

IPMUnknown* Instantiate(const UIDRef& ref, PMIID iid) {
    return ref.GetDataBase() ? ref.GetDataBase()->Instantiate(ref.GetUID(), iid) : nullptr;
}

UIDRef GetUIDRef(const IPMUnknown* obj) {
    InterfacePtr<IPMPersist> persist(obj, IPMPersist::kDefaultIID);
    return persist ? UIDRef(persist->GetDataBase(), persist->GetUID()) : UIDRef::gNull;
}
