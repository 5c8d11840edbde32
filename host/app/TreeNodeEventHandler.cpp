/*
 * Handles mouse events on a tree row by reading the row's node from its ITreeNodeIDData and
 * finding the tree's controller or manager on an ancestor widget through IWidgetParent.
 */
#include "host/app/TreeNodeEventHandler.h"

#include "host/sdk/ITreeNodeIDData.h"
#include "host/sdk/ITreeViewController.h"
#include "host/sdk/ITreeViewMgr.h"
#include "host/sdk/IWidgetParent.h"
#include "host/sdk/InterfacePtr.h"

bool16 TreeNodeEventHandler::LButtonDn(IEvent*) {
    auto* data = Sibling<ITreeNodeIDData>();
    auto* link = Sibling<IWidgetParent>();
    if (!data || !link) return kFalse;
    InterfacePtr<ITreeViewController> controller(
        static_cast<ITreeViewController*>(link->QueryParentFor(ITreeViewController::kDefaultIID)));
    const NodeID node = data->Get();
    // A row with no node or no controller above it returns false and changes nothing.
    if (!controller || !node) return kFalse;
    controller->DeselectAll(kTrue);
    controller->Select(node, kTrue);
    return kTrue;
}

// Release is always reported handled, with no action.
bool16 TreeNodeEventHandler::LButtonUp(IEvent*) { return kTrue; }

// A double click toggles the node between expanded and collapsed.
bool16 TreeNodeEventHandler::ButtonDblClk(IEvent*) {
    auto* data = Sibling<ITreeNodeIDData>();
    auto* link = Sibling<IWidgetParent>();
    if (!data || !link) return kFalse;
    InterfacePtr<ITreeViewMgr> mgr(static_cast<ITreeViewMgr*>(link->QueryParentFor(ITreeViewMgr::kDefaultIID)));
    const NodeID node = data->Get();
    if (!mgr || !node) return kFalse;
    if (mgr->IsNodeExpanded(node)) mgr->CollapseNode(node);
    else mgr->ExpandNode(node);
    return kTrue;
}
