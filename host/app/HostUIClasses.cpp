/*
 * Registers every widget implementation's factory, then the widget class tree and the user
 * interface boss. Widgets derive from kBaseWidgetBoss, which supplies the control view, parent
 * link, subject, default event handler and generic kind. Each derived class names its own kind
 * through DefineWidget and adds the data, controller and handler interfaces its control needs,
 * inheriting the rest from its parent. Register must run before any widget or kAppUIBoss is
 * created.
 */
#include "host/app/HostUIClasses.h"

#include "host/app/ActionManager.h"
#include "host/app/ActiveContext.h"
#include "host/app/ButtonEventHandler.h"
#include "host/app/CheckBoxEventHandler.h"
#include "host/app/Dialog.h"
#include "host/app/DialogMgr.h"
#include "host/app/DropDownListController.h"
#include "host/app/MenuManager.h"
#include "host/app/PanelControlData.h"
#include "host/app/PanelMgr.h"
#include "host/app/PreferencesDialogController.h"
#include "host/app/ProgressBarControlData.h"
#include "host/app/RadioButtonControlData.h"
#include "host/app/RadioButtonEventHandler.h"
#include "host/app/SelectableDialogSwitcher.h"
#include "host/app/StringListControlData.h"
#include "host/app/Subject.h"
#include "host/app/TextControlData.h"
#include "host/app/TreeNodeEventHandler.h"
#include "host/app/TreeNodeIDData.h"
#include "host/app/TreeViewController.h"
#include "host/app/TreeViewMgr.h"
#include "host/app/TriStateControlData.h"
#include "host/app/WidgetKindImpl.h"
#include "host/app/WidgetParent.h"
#include "host/sdk/CControlView.h"
#include "host/sdk/CDialogObserver.h"
#include "host/sdk/DVEditBoxEventHandler.h"
#include "host/sdk/IActionComponent.h"
#include "host/sdk/IDropDownListController.h"
#include "host/sdk/IEventHandler.h"
#include "host/sdk/IProgressBarControlData.h"
#include "host/sdk/WidgetClassIDs.h"
#include "host/sdk/WidgetImplIDs.h"

namespace {

// One implementation ID per widget kind: the kind's enumerator value added to kWidgetKindImplBase,
// so a kind with value 3 gets base + 3.
constexpr ImplementationID KindImpl(WidgetKind kind) {
    return ImplementationID(kWidgetKindImplBase.Get() + static_cast<uint32>(kind));
}

// Each kind is a separate template instance with its own factory, though all share the name string
// kWidgetKindImpl.
template <WidgetKind Kind>
void RegisterKind(ObjectModel& om) {
    om.RegisterFactory(MakeFactory<WidgetKindImpl<Kind>>(KindImpl(Kind), "kWidgetKindImpl"));
}

// Factories only; nothing is bound to a class until RegisterClasses runs.
void RegisterFactories(ObjectModel& om) {
    om.RegisterFactory(MakeFactory<CControlView>(kControlViewImpl, "kControlViewImpl"));
    om.RegisterFactory(MakeFactory<WidgetParent>(kWidgetParentImpl, "kWidgetParentImpl"));
    om.RegisterFactory(MakeFactory<Subject>(kSubjectImpl, "kSubjectImpl"));
    om.RegisterFactory(MakeFactory<PanelControlData>(kPanelControlDataImpl, "kPanelControlDataImpl"));
    om.RegisterFactory(MakeFactory<TextControlData>(kTextControlDataImpl, "kTextControlDataImpl"));
    om.RegisterFactory(MakeFactory<TriStateControlData>(kTriStateControlDataImpl, "kTriStateControlDataImpl"));
    om.RegisterFactory(MakeFactory<RadioButtonControlData>(kRadioButtonControlDataImpl, "kRadioButtonControlDataImpl"));
    om.RegisterFactory(MakeFactory<StringListControlData>(kStringListControlDataImpl, "kStringListControlDataImpl"));
    om.RegisterFactory(MakeFactory<DropDownListController>(kDropDownListControllerImpl, "kDropDownListControllerImpl"));
    om.RegisterFactory(MakeFactory<ProgressBarControlData>(kProgressBarControlDataImpl, "kProgressBarControlDataImpl"));
    // The plain CEventHandler serves as the default handler that every widget inherits.
    om.RegisterFactory(MakeFactory<CEventHandler>(kDefaultEventHandlerImpl, "kDefaultEventHandlerImpl"));
    om.RegisterFactory(MakeFactory<ButtonEventHandler>(kButtonEventHandlerImpl, "kButtonEventHandlerImpl"));
    om.RegisterFactory(MakeFactory<RadioButtonEventHandler>(kRadioButtonEventHandlerImpl, "kRadioButtonEventHandlerImpl"));
    om.RegisterFactory(MakeFactory<CheckBoxEventHandler>(kCheckBoxEventHandlerImpl, "kCheckBoxEventHandlerImpl"));
    om.RegisterFactory(MakeFactory<DVEditBoxEventHandler>(kEditBoxEventHandlerImpl, "kEditBoxEventHandlerImpl"));
    om.RegisterFactory(MakeFactory<TreeNodeEventHandler>(kTreeNodeEventHandlerImpl, "kTreeNodeEventHandlerImpl"));
    om.RegisterFactory(MakeFactory<TreeViewController>(kTreeViewControllerImpl, "kTreeViewControllerImpl"));
    om.RegisterFactory(MakeFactory<TreeViewMgr>(kTreeViewMgrImpl, "kTreeViewMgrImpl"));
    om.RegisterFactory(MakeFactory<TreeNodeIDData>(kTreeNodeIDDataImpl, "kTreeNodeIDDataImpl"));
    om.RegisterFactory(MakeFactory<Dialog>(kDialogImpl, "kDialogImpl"));
    om.RegisterFactory(MakeFactory<SelectableDialogSwitcher>(kSelectableDialogSwitcherImpl, "kSelectableDialogSwitcherImpl"));
    om.RegisterFactory(MakeFactory<PreferencesDialogController>(kPreferencesDialogControllerImpl, "kPreferencesDialogControllerImpl"));
    // The CDialogObserver from host/sdk serves directly as the preferences dialog's observer, with
    // no host subclass.
    om.RegisterFactory(MakeFactory<CDialogObserver>(kPreferencesDialogObserverImpl, "kPreferencesDialogObserverImpl"));
    // The four managers and the active context make up kAppUIBoss.
    om.RegisterFactory(MakeFactory<PanelMgr>(kPanelMgrImpl, "kPanelMgrImpl"));
    om.RegisterFactory(MakeFactory<DialogMgr>(kDialogMgrImpl, "kDialogMgrImpl"));
    om.RegisterFactory(MakeFactory<MenuManager>(kMenuManagerImpl, "kMenuManagerImpl"));
    om.RegisterFactory(MakeFactory<ActionManager>(kActionManagerImpl, "kActionManagerImpl"));
    om.RegisterFactory(MakeFactory<ActiveContext>(kActiveContextImpl, "kActiveContextImpl"));
    // Every kind that DefineWidget uses below has its factory here; a kind without one would leave
    // its class bound to an unregistered ID.
    RegisterKind<WidgetKind::kWidget>(om);
    RegisterKind<WidgetKind::kPanel>(om);
    RegisterKind<WidgetKind::kGroup>(om);
    RegisterKind<WidgetKind::kCluster>(om);
    RegisterKind<WidgetKind::kDialog>(om);
    RegisterKind<WidgetKind::kButton>(om);
    RegisterKind<WidgetKind::kRadioButton>(om);
    RegisterKind<WidgetKind::kCheckBox>(om);
    RegisterKind<WidgetKind::kStaticText>(om);
    RegisterKind<WidgetKind::kTextBox>(om);
    RegisterKind<WidgetKind::kDropDown>(om);
    RegisterKind<WidgetKind::kTreeView>(om);
    RegisterKind<WidgetKind::kTreeNode>(om);
    RegisterKind<WidgetKind::kIcon>(om);
    RegisterKind<WidgetKind::kExpander>(om);
    RegisterKind<WidgetKind::kProgressBar>(om);
    RegisterKind<WidgetKind::kPasswordBox>(om);
}

// Derives the class from its parent and binds IWidgetKind to the kind's implementation on the
// class itself, so each class reports its own kind.
void DefineWidget(ObjectModel& om, ClassID cls, ClassID parent, WidgetKind kind) {
    om.DefineClass(cls, parent);
    om.AddInterface(cls, IWidgetKind::kDefaultIID, KindImpl(kind));
}

void RegisterClasses(ObjectModel& om) {
    // The root widget class, with no parent.
    om.DefineClass(kBaseWidgetBoss);
    // The control view, parent link and subject bound here are inherited by every widget.
    om.AddInterface(kBaseWidgetBoss, IControlView::kDefaultIID, kControlViewImpl);
    om.AddInterface(kBaseWidgetBoss, IWidgetParent::kDefaultIID, kWidgetParentImpl);
    om.AddInterface(kBaseWidgetBoss, ISubject::kDefaultIID, kSubjectImpl);
    om.AddInterface(kBaseWidgetBoss, IEventHandler::kDefaultIID, kDefaultEventHandlerImpl);
    // The generic kind, which each DefineWidget below rebinds for its own class.
    om.AddInterface(kBaseWidgetBoss, IWidgetKind::kDefaultIID, KindImpl(WidgetKind::kWidget));

    // Panels add IPanelControlData, which every class derived from kPanelWidgetBoss inherits:
    // groups, clusters, dialogs, tree views and tree nodes.
    DefineWidget(om, kPanelWidgetBoss, kBaseWidgetBoss, WidgetKind::kPanel);
    om.AddInterface(kPanelWidgetBoss, IPanelControlData::kDefaultIID, kPanelControlDataImpl);
    // Groups also carry text data.
    DefineWidget(om, kGroupPanelWidgetBoss, kPanelWidgetBoss, WidgetKind::kGroup);
    om.AddInterface(kGroupPanelWidgetBoss, ITextControlData::kDefaultIID, kTextControlDataImpl);
    // Clusters differ from plain panels only in their kind.
    DefineWidget(om, kClusterPanelWidgetBoss, kPanelWidgetBoss, WidgetKind::kCluster);
    DefineWidget(om, kDialogBoss, kPanelWidgetBoss, WidgetKind::kDialog);
    om.AddInterface(kDialogBoss, IDialog::kDefaultIID, kDialogImpl);
    // Preferences dialogs take everything from kDialogBoss and add the switcher, the dialog
    // controller and the observer.
    DefineWidget(om, kPreferencesDialogBoss, kDialogBoss, WidgetKind::kDialog);
    om.AddInterface(kPreferencesDialogBoss, ISelectableDialogSwitcher::kDefaultIID, kSelectableDialogSwitcherImpl);
    om.AddInterface(kPreferencesDialogBoss, IDialogController::kDefaultIID, kPreferencesDialogControllerImpl);
    om.AddInterface(kPreferencesDialogBoss, IObserver::kDefaultIID, kPreferencesDialogObserverImpl);

    // Buttons, radio buttons and check boxes share one shape: tri-state data, text data, and a
    // class-specific event handler bound under the same IID as the base's default handler.
    DefineWidget(om, kButtonWidgetBoss, kBaseWidgetBoss, WidgetKind::kButton);
    om.AddInterface(kButtonWidgetBoss, ITriStateControlData::kDefaultIID, kTriStateControlDataImpl);
    om.AddInterface(kButtonWidgetBoss, ITextControlData::kDefaultIID, kTextControlDataImpl);
    om.AddInterface(kButtonWidgetBoss, IEventHandler::kDefaultIID, kButtonEventHandlerImpl);
    DefineWidget(om, kRadioButtonWidgetBoss, kBaseWidgetBoss, WidgetKind::kRadioButton);
    // Radio buttons bind ITriStateControlData to their own implementation rather than the generic
    // one that buttons and check boxes use.
    om.AddInterface(kRadioButtonWidgetBoss, ITriStateControlData::kDefaultIID, kRadioButtonControlDataImpl);
    om.AddInterface(kRadioButtonWidgetBoss, ITextControlData::kDefaultIID, kTextControlDataImpl);
    om.AddInterface(kRadioButtonWidgetBoss, IEventHandler::kDefaultIID, kRadioButtonEventHandlerImpl);
    DefineWidget(om, kCheckBoxWidgetBoss, kBaseWidgetBoss, WidgetKind::kCheckBox);
    om.AddInterface(kCheckBoxWidgetBoss, ITriStateControlData::kDefaultIID, kTriStateControlDataImpl);
    om.AddInterface(kCheckBoxWidgetBoss, ITextControlData::kDefaultIID, kTextControlDataImpl);
    om.AddInterface(kCheckBoxWidgetBoss, IEventHandler::kDefaultIID, kCheckBoxEventHandlerImpl);
    // Static text keeps the base's default event handler.
    DefineWidget(om, kStaticTextWidgetBoss, kBaseWidgetBoss, WidgetKind::kStaticText);
    om.AddInterface(kStaticTextWidgetBoss, ITextControlData::kDefaultIID, kTextControlDataImpl);
    DefineWidget(om, kTextEditBoxWidgetBoss, kBaseWidgetBoss, WidgetKind::kTextBox);
    om.AddInterface(kTextEditBoxWidgetBoss, ITextControlData::kDefaultIID, kTextControlDataImpl);
    // The edit box's handler, DVEditBoxEventHandler, comes from host/sdk rather than host/app.
    om.AddInterface(kTextEditBoxWidgetBoss, IEventHandler::kDefaultIID, kEditBoxEventHandlerImpl);
    // Password boxes add only a kind, inheriting text data and the edit handler from
    // kTextEditBoxWidgetBoss.
    DefineWidget(om, kPasswordEditBoxWidgetBoss, kTextEditBoxWidgetBoss, WidgetKind::kPasswordBox);
    // Drop-down lists pair string-list data with a controller.
    DefineWidget(om, kDropDownListWidgetBoss, kBaseWidgetBoss, WidgetKind::kDropDown);
    om.AddInterface(kDropDownListWidgetBoss, IStringListControlData::kDefaultIID, kStringListControlDataImpl);
    om.AddInterface(kDropDownListWidgetBoss, IDropDownListController::kDefaultIID, kDropDownListControllerImpl);
    // Tree views and tree nodes are panels; nodes add their ID data and their own event handler.
    DefineWidget(om, kTreeViewWidgetBoss, kPanelWidgetBoss, WidgetKind::kTreeView);
    om.AddInterface(kTreeViewWidgetBoss, ITreeViewController::kDefaultIID, kTreeViewControllerImpl);
    om.AddInterface(kTreeViewWidgetBoss, ITreeViewMgr::kDefaultIID, kTreeViewMgrImpl);
    DefineWidget(om, kTreeNodeWidgetBoss, kPanelWidgetBoss, WidgetKind::kTreeNode);
    om.AddInterface(kTreeNodeWidgetBoss, ITreeNodeIDData::kDefaultIID, kTreeNodeIDDataImpl);
    om.AddInterface(kTreeNodeWidgetBoss, IEventHandler::kDefaultIID, kTreeNodeEventHandlerImpl);
    // Icons and expanders add nothing beyond their kind.
    DefineWidget(om, kIconWidgetBoss, kBaseWidgetBoss, WidgetKind::kIcon);
    DefineWidget(om, kExpanderWidgetBoss, kBaseWidgetBoss, WidgetKind::kExpander);
    // Progress bars add their own control data.
    DefineWidget(om, kProgressBarWidgetBoss, kBaseWidgetBoss, WidgetKind::kProgressBar);
    om.AddInterface(kProgressBarWidgetBoss, IProgressBarControlData::kDefaultIID, kProgressBarControlDataImpl);

    // Not a widget and without a parent: this is the boss HostUI creates and installs.
    om.DefineClass(kAppUIBoss);
    // HostUI's destructor reaches these managers through the boss to close dialogs, drop panels,
    // detach menus and release action components.
    om.AddInterface(kAppUIBoss, IPanelMgr::kDefaultIID, kPanelMgrImpl);
    om.AddInterface(kAppUIBoss, IDialogMgr::kDefaultIID, kDialogMgrImpl);
    om.AddInterface(kAppUIBoss, IMenuManager::kDefaultIID, kMenuManagerImpl);
    om.AddInterface(kAppUIBoss, IActionManager::kDefaultIID, kActionManagerImpl);
    om.AddInterface(kAppUIBoss, IActiveContext::kDefaultIID, kActiveContextImpl);
    // Uses the same subject implementation as widgets; HostUI broadcasts active-selection changes
    // through it.
    om.AddInterface(kAppUIBoss, ISubject::kDefaultIID, kSubjectImpl);
}

}  // namespace

// Factories come first, then the classes that refer to their implementation IDs.
void HostUIClasses::Register() {
    auto& om = ObjectModel::Instance();
    RegisterFactories(om);
    RegisterClasses(om);
}
