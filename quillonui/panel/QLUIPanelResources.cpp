/*
 * Defines the Projects panel's boss classes, attaches the plug-in's implementations to them, and
 * builds the view resources for the panel and for one tree row. InstallClasses defines every class
 * in kClasses before adding the interfaces in kAddIns, and those interfaces refer to those
 * classes. RemoveClasses undoes the work in reverse order, starting with the menu resources.
 * RegisterResources registers the panel and row views under the plug-in's ID, then registers the
 * panel itself, which names the panel view's RsrcSpec.
 */
#include "quillonui/panel/QLUIPanelResources.h"

#include "host/sdk/IControlView.h"
#include "host/sdk/IDialogController.h"
#include "host/sdk/IEventHandler.h"
#include "host/sdk/IObserver.h"
#include "host/sdk/ITip.h"
#include "host/sdk/ITreeViewHierarchyAdapter.h"
#include "host/sdk/ITreeViewWidgetMgr.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/ResourceRegistry.h"
#include "host/sdk/StandardWidgetIDs.h"
#include "host/sdk/WidgetClassIDs.h"
#include "host/sdk/WidgetImplIDs.h"
#include "quillonui/panel/IQLPanelDataModel.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/panel/QLUIMenuResources.h"

namespace {

// A plug-in class and the host class it derives from.
struct ClassDefinition {
    ClassID cls;
    ClassID parent;
};

// Every panel class builds on a host widget or dialog class. Both dialogs share kDialogBoss as
// their parent.
const ClassDefinition kClasses[] = {
    {kQLUIPanelWidgetBoss, kPanelWidgetBoss},
    {kQLUIPanelTreeViewBoss, kTreeViewWidgetBoss},
    {kQLUIPanelNodeWidgetBoss, kTreeNodeWidgetBoss},
    {kQLUIPanelButtonBoss, kButtonWidgetBoss},
    {kQLUIProjectDialogBoss, kDialogBoss},
    {kQLUINewProjectDialogBoss, kDialogBoss},
};

// One interface to add: the class it goes on, the IID it answers under, and the implementation
// that fills it.
struct AddIn {
    ClassID cls;
    PMIID iid;
    ImplementationID impl;
};

// Each entry is a separate (class, IID) pair, so the row's boss carries two event handlers side by
// side under different IIDs.
const AddIn kAddIns[] = {
    // The panel: its own view (which holds its size), controller and observer.
    {kQLUIPanelWidgetBoss, IControlView::kDefaultIID, kQLUIPanelResizeableCntrlViewImpl},
    {kQLUIPanelWidgetBoss, IDialogController::kDefaultIID, kQLUIPanelControllerImpl},
    {kQLUIPanelWidgetBoss, IObserver::kDefaultIID, kQLUIPanelObserverImpl},
    // The tree view: the data model and the classes that show it.
    {kQLUIPanelTreeViewBoss, ITreeViewHierarchyAdapter::kDefaultIID, kQLUIPanelTVHierarchyAdapterImpl},
    {kQLUIPanelTreeViewBoss, ITreeViewWidgetMgr::kDefaultIID, kQLUIPanelTVWidgetMgrImpl},
    {kQLUIPanelTreeViewBoss, IQLPanelDataModel::kDefaultIID, kQLUIPanelDataModelImpl},
    {kQLUIPanelTreeViewBoss, IObserver::kDefaultIID, kQLUIPanelTVObserverImpl},
    {kQLUIPanelTreeViewBoss, IID_IQLUIPANELTVSELECTIONOBSERVER, kQLUIPanelTVSelectionObserverImpl},
    // A row: the plug-in's handler in front of the host's row handler.
    {kQLUIPanelNodeWidgetBoss, IEventHandler::kDefaultIID, kQLUIPanelTVNodeEHImpl},
    {kQLUIPanelNodeWidgetBoss, IID_IQLUIPANELTVNODEDEFAULTEH, kTreeNodeEventHandlerImpl},
    // The buttons' tooltips.
    {kQLUIPanelButtonBoss, ITip::kDefaultIID, kQLUIPanelBtnsToolTipImpl},
    // The dialogs a send to a project group starts with.
    {kQLUIProjectDialogBoss, IDialogController::kDefaultIID, kQLUIProjectDialogControllerImpl},
    {kQLUIProjectDialogBoss, IObserver::kDefaultIID, kQLUIProjectDialogObserverImpl},
    {kQLUINewProjectDialogBoss, IDialogController::kDefaultIID, kQLUINewProjectDialogControllerImpl},
    {kQLUINewProjectDialogBoss, IObserver::kDefaultIID, kQLUINewProjectDialogObserverImpl},
};

// Every panel button uses kQLUIPanelButtonBoss, so each one gets the tooltip implementation from
// kAddIns. The enabled flag is set after construction rather than in the designated initializer.
ViewResource Button(WidgetID id, const char* label, PMRect frame, bool enabled) {
    ViewResource button{.widgetClass = kQLUIPanelButtonBoss, .id = id, .frame = frame, .text = PMString(label)};
    button.enabled = enabled;
    return button;
}

// The panel: the tree above a row of buttons, the upload progress below.
// Every widget sits directly on the panel, so looking one up never walks
// the tree's rows.
ViewResource PanelView() {
    // The panel is 300 wide and 500 high. The tree fills the top 400, the buttons sit at y
    // 410–430, and the progress text and bar take 440–476. Five-point margins run down both sides.
    ViewResource panel{.widgetClass = kQLUIPanelWidgetBoss,
                       .id = kQLUIPanelWidgetID,
                       .frame = PMRect(0, 0, 300, 500),
                       .text = PMString("Quillon")};
    // The tree's frame matches the panel's width, which is also the width of a row from NodeView.
    ViewResource tree{.widgetClass = kQLUIPanelTreeViewBoss, .id = kQLUIPanelTreeViewWidgetID,
                      .frame = PMRect(0, 0, 300, 400)};
    ViewResource status{.widgetClass = kStaticTextWidgetBoss, .id = kQLUIUploadStatusTextWidgetID,
                        .frame = PMRect(5, 440, 295, 458)};
    // The status text and the progress bar start hidden, and nothing in this file shows them.
    status.visible = false;
    ViewResource bar{.widgetClass = kProgressBarWidgetBoss, .id = kQLUIUploadProgressBarWidgetID,
                     .frame = PMRect(5, 462, 295, 476)};
    bar.visible = false;
    // The buttons run left to right with 5-point gaps: three at 50 wide (5–55, 60–110, 115–165),
    // then two at 60 wide (170–230, 235–295). Link, Upload and Generate log start disabled;
    // Refresh and Group Overview start enabled.
    panel.children = {
        tree,
        Button(kQLUILinkButtonWidgetID, "Link", PMRect(5, 410, 55, 430), false),
        Button(kQLUIUploadButtonWidgetID, "Upload", PMRect(60, 410, 110, 430), false),
        Button(kQLUIRefreshButtonWidgetID, "Refresh", PMRect(115, 410, 165, 430), true),
        Button(kQLUIGroupOverviewButtonWidgetID, "Group Overview", PMRect(170, 410, 230, 430), true),
        Button(kQLUIGenerateLogButtonWidgetID, "Generate log", PMRect(235, 410, 295, 430), false),
        status,
        bar,
    };
    return panel;
}

// One row of the tree: the expander, then the content with the icon and
// the name.
ViewResource NodeView() {
    // A row is 300 by 20. The 16-point expander and icon sit at y 2–18, centred in the row's
    // height.
    ViewResource row{.widgetClass = kQLUIPanelNodeWidgetBoss, .id = kQLUIPanelNodeWidgetID,
                     .frame = PMRect(0, 0, 300, 20)};
    ViewResource expander{.widgetClass = kExpanderWidgetBoss, .id = kQLUIPanelNodeExpanderWidgetID,
                          .frame = PMRect(0, 2, 16, 18)};
    // The content panel starts right after the expander at x 16. The icon and the name live inside
    // it, so a widget search from the row must go deeper than one level to reach them.
    ViewResource content{.widgetClass = kPanelWidgetBoss, .id = kQLUIPanelNodeContentWidgetID,
                         .frame = PMRect(16, 0, 300, 20)};
    // The name spans x 20–284 inside the content, which is 284 wide (300 − 16), so the name
    // reaches the content's right edge.
    content.children = {
        ViewResource{.widgetClass = kIconWidgetBoss, .id = kQLUIPanelNodeIconWidgetID, .frame = PMRect(0, 2, 16, 18),
                     .iconRsrcID = kQLUIProjectIconRsrcID},
        ViewResource{.widgetClass = kStaticTextWidgetBoss, .id = kQLUIPanelNodeNameWidgetID,
                     .frame = PMRect(20, 0, 284, 20)},
    };
    row.children = {expander, content};
    return row;
}

}  // namespace

namespace QLUIPanelResources {

// Classes are defined before any interface is added to them.
void InstallClasses() {
    auto& om = ObjectModel::Instance();
    for (const auto& c : kClasses) om.DefineClass(c.cls, c.parent);
    for (const auto& a : kAddIns) om.AddInterface(a.cls, a.iid, a.impl);
    QLUIMenuResources::InstallClasses();
}

// The menu resources are removed first, mirroring the order of InstallClasses. Then every (class,
// IID) pair in kAddIns is removed.
void RemoveClasses() {
    QLUIMenuResources::RemoveClasses();
    for (const auto& a : kAddIns) ObjectModel::Instance().RemoveInterface(a.cls, a.iid);
}

// The panel resource is registered last, after the view resource that its RsrcSpec names.
void RegisterResources(PluginID plugin) {
    ResourceRegistry::RegisterView(RsrcSpec{plugin, kQLUIPanelRsrcID}, PanelView());
    ResourceRegistry::RegisterView(RsrcSpec{plugin, kQLUIPanelNodeRsrcID}, NodeView());
    QLUIMenuResources::RegisterResources(plugin);
    ResourceRegistry::RegisterPanel(plugin, PanelResource{kQLUIPanelWidgetID, RsrcSpec{plugin, kQLUIPanelRsrcID},
                                                          PMString("Quillon")});
}

}  // namespace QLUIPanelResources
