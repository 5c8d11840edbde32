#pragma once
// Base of responders: GetResponderService asks the boss's provider,
// SignalFailed marks the signal failed; subclasses give Respond.
#include "host/sdk/IResponder.h"
#include "host/sdk/ObjectModel.h"

class CResponder : public CPMUnknown<IResponder> {
public:
    explicit CResponder(Boss* boss) : CPMUnknown<IResponder>(boss) {}

    void Respond(ISignalMgr*) override {}
    ServiceID GetResponderService() override {
        auto* provider = Sibling<IK2ServiceProvider>();
        return provider ? provider->GetServiceID() : 0;
    }
    void SignalFailed(ISignalMgr* signalMgr) override {
        if (signalMgr) signalMgr->SetSignalFailed(kTrue);
    }
};
