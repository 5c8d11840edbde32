/*
 * Translates the tree view's node IDs into the panel data model's node numbers and back. Each
 * query unwraps the number from a QLPanelNodeID, asks the IQLPanelDataModel on the same boss, and
 * wraps any node number the model returns in a new QLPanelNodeID. When the model is absent or a
 * node ID is of another type, the answers are the invalid node, zero children, or a child index of
 * -1.
 */
#include "host/sdk/ITreeViewHierarchyAdapter.h"
#include "host/sdk/NodeIDUtils.h"
#include "host/sdk/ObjectModel.h"
#include "quillonui/panel/IQLPanelDataModel.h"
#include "quillonui/QLPanel/QLPanelNodeID.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"

// Answers the Projects tree view's structural questions from the panel data
// model on the same boss. Node IDs of another type get the answers for a
// missing record.
class QLUIPanelTVHierarchyAdapter : public CPMUnknown<ITreeViewHierarchyAdapter> {
public:
    explicit QLUIPanelTVHierarchyAdapter(Boss* boss) : CPMUnknown<ITreeViewHierarchyAdapter>(boss) {}

    // ITreeViewHierarchyAdapter
    NodeID GetRootNode() const override;
    // The root has no parent, so for the root this answers the invalid node.
    NodeID GetParentNode(const NodeID& node) const override;
    int32 GetNumChildren(const NodeID& node) const override;
    bool16 ShouldAddNthChild(const NodeID& node, int32 nth) const override;
    NodeID GetNthChild(const NodeID& node, int32 nth) const override;
    int32 GetChildIndex(const NodeID& parent, const NodeID& child) const override;
    // Node number 0, built without asking the model.
    NodeID GetGenericNodeID() const override;

private:
    // The sibling model can be null; every query checks it before use.
    IQLPanelDataModel* Model() const { return Sibling<IQLPanelDataModel>(); }
    // True, with the node number, for a node ID of the plug-in's node type.
    static bool NodeNumberOf(const NodeID& node, int32& number);
    // Allocates a fresh QLPanelNodeID for each answer and hands it to the NodeID to own.
    static NodeID MakeNode(int32 number) { return NodeID(new QLPanelNodeID(number)); }
};

QLUI_DEFINE_FACTORY(QLUIPanelTVHierarchyAdapter, kQLUIPanelTVHierarchyAdapterImpl);

bool QLUIPanelTVHierarchyAdapter::NodeNumberOf(const NodeID& node, int32& number) {
    // The null check and the node-type check must come before the static_cast, so a node ID of
    // another class is never read as a QLPanelNodeID.
    if (!node || !(node->GetNodeType() == kQLUINodeIDNodeType)) return false;
    number = static_cast<const QLPanelNodeID*>(node.get())->GetNodeNumber();
    return true;
}

NodeID QLUIPanelTVHierarchyAdapter::GetRootNode() const {
    const IQLPanelDataModel* model = Model();
    return model ? MakeNode(model->GetRootID()) : NodeIDUtils::Copy(kInvalidNodeID);
}

NodeID QLUIPanelTVHierarchyAdapter::GetParentNode(const NodeID& node) const {
    const IQLPanelDataModel* model = Model();
    int32 number = 0;
    // Stops the tree from climbing above the root: for a node whose number equals the model's root
    // ID, this answers the invalid node instead of asking the model for a parent.
    if (!model || !NodeNumberOf(node, number) || number == model->GetRootID()) return NodeIDUtils::Copy(kInvalidNodeID);
    return MakeNode(model->GetParentID(number));
}

int32 QLUIPanelTVHierarchyAdapter::GetNumChildren(const NodeID& node) const {
    const IQLPanelDataModel* model = Model();
    int32 number = 0;
    // A null model or a foreign node ID gives 0 children, so the widget manager hides that row's
    // expander.
    return model && NodeNumberOf(node, number) ? model->GetChildCount(number) : 0;
}

// Every child the model reports is shown; nothing is filtered out.
bool16 QLUIPanelTVHierarchyAdapter::ShouldAddNthChild(const NodeID&, int32) const { return kTrue; }

NodeID QLUIPanelTVHierarchyAdapter::GetNthChild(const NodeID& node, int32 nth) const {
    const IQLPanelDataModel* model = Model();
    int32 number = 0;
    // For a valid node, nth goes to the model unchanged.
    if (!model || !NodeNumberOf(node, number)) return NodeIDUtils::Copy(kInvalidNodeID);
    return MakeNode(model->GetNthChildID(number, nth));
}

int32 QLUIPanelTVHierarchyAdapter::GetChildIndex(const NodeID& parent, const NodeID& child) const {
    const IQLPanelDataModel* model = Model();
    int32 parentNumber = 0, childNumber = 0;
    // Answers -1 when either the parent or the child is not a node of the plug-in's type, or when
    // the model is missing.
    if (!model || !NodeNumberOf(parent, parentNumber) || !NodeNumberOf(child, childNumber)) return -1;
    return model->GetChildIndexFor(parentNumber, childNumber);
}

NodeID QLUIPanelTVHierarchyAdapter::GetGenericNodeID() const { return MakeNode(0); }
