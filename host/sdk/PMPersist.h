#pragma once
// The host's IPMPersist implementation: answers the database and UID its boss
// was stored under.
#include "host/sdk/IPMPersist.h"
#include "host/sdk/ObjectModel.h"

inline constexpr ImplementationID kPMPersistImpl{kHostPrefix + 1};

class PMPersist : public CPMUnknown<IPMPersist> {
public:
    explicit PMPersist(Boss* boss) : CPMUnknown<IPMPersist>(boss) {}
    IDataBase* GetDataBase() const override { return GetBoss()->GetDataBase(); }
    UID GetUID() const override { return GetBoss()->GetUID(); }
};
