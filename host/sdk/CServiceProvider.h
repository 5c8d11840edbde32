/*
 * Default IK2ServiceProvider on a boss: an empty name, no service IDs, not the default provider,
 * and fixed policy values. A subclass that overrides GetServiceIDs also sets GetServiceID's
 * answer.
 */
#pragma once
// Base of service providers: one service ID unless a subclass says more.
#include "host/sdk/IK2ServiceProvider.h"
#include "host/sdk/ObjectModel.h"

class CServiceProvider : public CPMUnknown<IK2ServiceProvider> {
public:
    explicit CServiceProvider(Boss* boss) : CPMUnknown<IK2ServiceProvider>(boss) {}

    void GetName(PMString* name) override {
        if (name) name->clear();
    }
    ServiceID GetServiceID() override {
        std::vector<ServiceID> ids;
        GetServiceIDs(ids);
        // The first listed ID wins: {5, 7} answers 5, and an empty list answers 0.
        return ids.empty() ? 0 : ids.front();
    }
    bool16 HasMultipleIDs() const override { return kFalse; }
    void GetServiceIDs(std::vector<ServiceID>& serviceIDs) override { serviceIDs.clear(); }
    bool16 IsDefaultServiceProvider() override { return kFalse; }
    int32 GetInstantiationPolicy() override { return 0; }
    int32 GetThreadingPolicy() override { return 1; }
};
