#pragma once
// The selection of a tree view; on the tree view's boss. Implemented by the
// host. Main thread only.
//
// A change of the selection made with notification broadcasts
// kTreeSelectionChangedMessage on the tree view's subject with the protocol
// ITreeViewController::kDefaultIID. Selecting adds to the selection; the
// host program's click on a row deselects all, then selects the row.
#include <vector>

#include "host/sdk/IPMUnknown.h"
#include "host/sdk/NodeIDClass.h"

inline constexpr ClassID kTreeSelectionChangedMessage{1899};

class ITreeViewController : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(310);
    // Select's answers.
    static constexpr int32 kSelectSucceeded = 0;
    static constexpr int32 kSelectFailed = 1;

    // Copies of the selected nodes, in the order they were selected.
    virtual void GetSelectedItems(std::vector<NodeID>& items) const = 0;
    virtual bool16 IsSelected(const NodeID& node) const = 0;
    // Broadcasts only when something was selected.
    virtual void DeselectAll(bool16 notify = kTrue) = 0;
    // Adds the node to the selection; kSelectSucceeded (also when it was
    // selected already, then without a broadcast), kSelectFailed for the
    // invalid node ID. The node need not be shown (see ITreeViewMgr::ScrollToNode).
    virtual int32 Select(const NodeID& node, bool16 notify = kTrue) = 0;
    // Removes the node from the selection.
    virtual void Deselect(const NodeID& node, bool16 notify = kTrue) = 0;
};
