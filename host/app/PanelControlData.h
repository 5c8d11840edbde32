/*
 * Declares the panel's child list. Length, GetWidget and GetIndex read children_; AddWidget and
 * the removal methods keep each child's reference and parent link in step; the destructor releases
 * whatever children remain.
 */
#pragma once
// The host's IPanelControlData (kPanelControlDataImpl).
#include <vector>

#include "host/sdk/IPanelControlData.h"
#include "host/sdk/ObjectModel.h"

class PanelControlData : public CPMUnknown<IPanelControlData> {
public:
    explicit PanelControlData(Boss* boss) : CPMUnknown<IPanelControlData>(boss) {}
    ~PanelControlData() override;

    int32 Length() const override { return static_cast<int32>(children_.size()); }
    IControlView* GetWidget(int32 index) const override;
    IControlView* FindWidget(const WidgetID& id, int32 depth = 1) const override;
    int32 GetIndex(const IControlView* widget) const override;
    void AddWidget(IControlView* widget, int32 index = -1) override;
    void RemoveWidget(IControlView* widget) override;
    void RemoveAll() override;

private:
    std::vector<IControlView*> children_;  // one reference each
};
