#pragma once
// The node a tree row's widget shows; on node widgets (kTreeNodeWidgetBoss).
// Implemented by the host. Main thread only.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/NodeIDClass.h"

class ITreeNodeIDData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(314);

    // Keeps a copy.
    virtual void Set(const NodeID& node) = 0;
    // A copy; the invalid node ID when none is set.
    virtual NodeID Get() const = 0;
};
