/*
 * Makes and fills the Projects tree's rows. Every node gets a row built from the plug-in's
 * kQLUIPanelNodeRsrcID resource. ApplyNodeIDToWidget first lets the base class apply the node. It
 * then shows or hides the expander from the sibling hierarchy adapter's child count and reads the
 * node's name and project flag from the sibling data model. Finally it sets the icon, the name
 * text and the indent, in that order. The expander's visibility must be settled before
 * SetIconForContent, because the icon choice reads it.
 */
#include "host/sdk/CTreeViewWidgetMgr.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/ITextControlData.h"
#include "host/sdk/ITreeViewHierarchyAdapter.h"
#include "host/sdk/ITreeViewMgr.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/WidgetFactory.h"
#include "quillonui/panel/IQLPanelDataModel.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanel/QLPanelNodeID.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/common/QLUIPlugInID.h"

// Makes and fills the row widgets of the Projects tree view: expander, icon
// and name of each node, indented by its depth.
class QLUIPanelTVWidgetMgr : public CTreeViewWidgetMgr {
public:
    explicit QLUIPanelTVWidgetMgr(Boss* boss) : CTreeViewWidgetMgr(boss) {}

    // ITreeViewWidgetMgr
    IControlView* CreateWidgetForNode(const NodeID& node) const override;
    // Answers a single widget type for every node, matching the single row resource that
    // CreateWidgetForNode builds.
    WidgetID GetWidgetTypeForNode(const NodeID& node) const override;
    bool16 ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32 message = 0) const override;
    // Answers 10.0 for every node. Indent takes its left edge from GetIndent(node), not from this
    // method directly.
    PMReal GetIndentForNode(const NodeID& node) const override;

    // The row's icon: the group icon (expanded or collapsed, as the tree view
    // shows the node) for a group or a row with a visible expander, else the
    // project icon.
    virtual void SetIconForContent(const NodeID& node, IControlView* icon, bool16 expanderShown,
                                   bool16 isProject) const;
    // Moves the content's left edge to the node's indent and the name's right
    // edge to the content's right edge.
    virtual void Indent(const NodeID& node, IControlView* content, IControlView* name) const;
};

QLUI_DEFINE_FACTORY(QLUIPanelTVWidgetMgr, kQLUIPanelTVWidgetMgrImpl);

IControlView* QLUIPanelTVWidgetMgr::CreateWidgetForNode(const NodeID&) const {
    return WidgetFactory::CreateWidget(RsrcSpec{QLUIPlugInID(), kQLUIPanelNodeRsrcID});
}

WidgetID QLUIPanelTVWidgetMgr::GetWidgetTypeForNode(const NodeID&) const { return kQLUIPanelNodeWidgetID; }

PMReal QLUIPanelTVWidgetMgr::GetIndentForNode(const NodeID&) const { return 10.0; }

bool16 QLUIPanelTVWidgetMgr::ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32 message) const {
    // The base class's work runs first, and the steps below adjust the row it left.
    CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);

    InterfacePtr<IPanelControlData> row(widget, UseDefaultIID());
    // kSearchAllDepth is needed because the icon and the name sit inside the content panel, one
    // level below the row.
    IControlView* expander =
        row ? row->FindWidget(kQLUIPanelNodeExpanderWidgetID, IPanelControlData::kSearchAllDepth) : nullptr;
    auto* adapter = Sibling<ITreeViewHierarchyAdapter>();
    // The result is kTrue even when this returns early and nothing was applied.
    if (!expander || !adapter) return kTrue;
    // Nodes with at least one child show the expander. A foreign node ID gets 0 children from the
    // adapter, so its expander is hidden.
    if (adapter->GetNumChildren(node) > 0) expander->Show();
    else expander->Hide();

    // Only a node of the plug-in's type may be cast to QLPanelNodeID below.
    if (!node || !(node->GetNodeType() == kQLUINodeIDNodeType)) return kTrue;
    IControlView* content = row->FindWidget(kQLUIPanelNodeContentWidgetID, IPanelControlData::kSearchAllDepth);
    IControlView* icon = row->FindWidget(kQLUIPanelNodeIconWidgetID, IPanelControlData::kSearchAllDepth);
    IControlView* nameWidget = row->FindWidget(kQLUIPanelNodeNameWidgetID, IPanelControlData::kSearchAllDepth);
    if (!content || !icon || !nameWidget) return kTrue;

    PMString name;
    bool16 isProject = kFalse;
    const auto* model = Sibling<IQLPanelDataModel>();
    const int32 number = static_cast<const QLPanelNodeID*>(node.get())->GetNodeNumber();
    // When there is no model or no record, the name stays empty and isProject stays false, so the
    // row shows "Empty?" with a group icon.
    if (const QLPanelNodeData* record = model ? model->GetNode(number) : nullptr) {
        name = record->GetNodeName();
        isProject = record->IsProject() ? kTrue : kFalse;
    }

    // expander->IsVisible() reflects the Show or Hide call made above for this same node.
    SetIconForContent(node, icon, expander->IsVisible(), isProject);

    InterfacePtr<ITextControlData> text(nameWidget, UseDefaultIID());
    if (text) {
        // An empty name is shown as "Empty?", marked untranslatable, so the row is never blank.
        PMString shown = name.IsEmpty() ? PMString("Empty?") : name;
        shown.SetTranslatable(false);
        text->SetString(shown, kTrue, kTrue);
    }

    // Indenting comes last and works on the frames the resource set up.
    Indent(node, content, nameWidget);
    return kTrue;
}

void QLUIPanelTVWidgetMgr::SetIconForContent(const NodeID& node, IControlView* icon, bool16 expanderShown,
                                             bool16 isProject) const {
    icon->SetRsrcPluginID(QLUIPlugInID());
    RsrcID id = kQLUIProjectIconRsrcID;
    // A project with children shows the group icon. A childless project (expander hidden,
    // isProject true) keeps the project icon. A non-project always gets a group icon. Without an
    // ITreeViewMgr sibling, the collapsed group icon is chosen.
    if (expanderShown || !isProject) {
        const auto* mgr = Sibling<ITreeViewMgr>();
        id = mgr && mgr->IsNodeExpanded(node) ? kQLUIGroupExpandedIconRsrcID : kQLUIGroupCollapsedIconRsrcID;
    }
    icon->SetRsrcID(id);
    // Forces a redraw, since the row may be reused with a different icon.
    icon->Invalidate();
}

void QLUIPanelTVWidgetMgr::Indent(const NodeID& node, IControlView* content, IControlView* name) const {
    PMRect contentFrame = content->GetFrame();
    // Only the left edge is replaced and the right edge is kept, so the content panel narrows as
    // the indent grows.
    contentFrame.Left(GetIndent(node));
    content->SetFrame(contentFrame);
    PMRect nameFrame = name->GetFrame();
    // Pulls the name's right edge to the content's right edge after the content has been moved.
    nameFrame.Right(contentFrame.Right());
    name->SetFrame(nameFrame);
}
