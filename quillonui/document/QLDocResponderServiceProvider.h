#pragma once
// The service provider of the plug-in's document responder: it tells the
// host which document signals QLUIDocResponder, on the same boss, answers.
#include "host/sdk/CServiceProvider.h"

class QLDocResponderServiceProvider : public CServiceProvider {
public:
    explicit QLDocResponderServiceProvider(Boss* boss);

    // The served signals' host service IDs, in the list's order.
    static constexpr ServiceID kAfterNewDocSignalResponderService = 3596;
    static constexpr ServiceID kDuringOpenDocSignalResponderService = 3598;
    static constexpr ServiceID kAfterOpenDocSignalResponderService = 3599;
    static constexpr ServiceID kAfterCloseDocSignalResponderService = 3610;
    static constexpr ServiceID kBeforeCloseDocSignalResponderService = 3609;
    static constexpr ServiceID kFrontDocChangedSignalResponderService = 90882;

    void GetName(PMString* name) override;
    ServiceID GetServiceID() override;
    bool16 HasMultipleIDs() const override { return kTrue; }
    void GetServiceIDs(std::vector<ServiceID>& serviceIDs) override;
    bool16 IsDefaultServiceProvider() override { return kFalse; }
    int32 GetInstantiationPolicy() override { return 0; }
    int32 GetThreadingPolicy() override { return 1; }

private:
    std::vector<ServiceID> fSupportedServiceIDs;
};
