#pragma once
// The host's IWidgetParent (kWidgetParentImpl).
#include "host/sdk/IWidgetParent.h"
#include "host/sdk/ObjectModel.h"

class WidgetParent : public CPMUnknown<IWidgetParent> {
public:
    explicit WidgetParent(Boss* boss) : CPMUnknown<IWidgetParent>(boss) {}

    IPMUnknown* GetParent() const override { return parent_; }
    IPMUnknown* QueryParentFor(const PMIID& iid) const override;
    void SetParent(IPMUnknown* parent) override { parent_ = parent; }

private:
    IPMUnknown* parent_ = nullptr;  // the parent's panel, which holds this widget
};
