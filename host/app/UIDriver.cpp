/*
 * Carries out the host program's user-interface commands. Each command finds its widgets through
 * the panel, dialog, action or menu manager from UIServices, then clicks, types into or sets data
 * on them. Every command returns a UIStatus whose failure text names the first lookup or check
 * that did not hold, so later steps only ever see a found widget. Panel and tree commands start
 * from ShownPanel, and row commands go on through TreeOf and RowWidget to the TreeViewMgr's rows.
 * Dialog commands start from FrontDialog and find widgets by role. Listings are built depth first
 * by DescribeInto.
 */
#include "host/app/UIDriver.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "host/app/EventDispatcher.h"
#include "host/app/MenuManager.h"
#include "host/app/TreeViewMgr.h"
#include "host/app/WidgetTree.h"
#include "host/sdk/IActionManager.h"
#include "host/sdk/IActiveContext.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IDialogMgr.h"
#include "host/sdk/IDropDownListController.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/IPanelMgr.h"
#include "host/sdk/IProgressBarControlData.h"
#include "host/sdk/IStringListControlData.h"
#include "host/sdk/ITextControlData.h"
#include "host/sdk/ITip.h"
#include "host/sdk/ITreeViewController.h"
#include "host/sdk/ITriStateControlData.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/StandardWidgetIDs.h"
#include "host/sdk/UIServices.h"

namespace {

// Formats as lowercase hexadecimal with a 0x prefix, e.g. 255 gives "0xff". The largest 32-bit
// value needs 10 characters plus the terminator, so the 16-byte buffer is never cut short.
std::string Hex(uint32 value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%x", value);
    return buffer;
}

std::string Name(const WidgetID& id) { return "widget " + Hex(id.Get()); }

// Adds no escaping; used to mark roles and item texts inside failure messages.
std::string Quoted(std::string_view role) { return "\"" + std::string(role) + "\""; }

// The shown panel's view.
UIStatus ShownPanel(const WidgetID& panel, InterfacePtr<IControlView>& view) {
    // The checks run in the order manager, declared, shown, so the message names the first step
    // that is missing. The last null check covers a shown panel whose view the manager does not
    // return.
    InterfacePtr<IPanelMgr> panels(UIServices::QueryPanelMgr());
    if (!panels) return UIStatus::Failure("the host has no user interface");
    if (!panels->IsPanelDeclared(panel)) return UIStatus::Failure("no panel " + Hex(panel.Get()) + " is declared");
    if (!panels->IsPanelWithWidgetIDShown(panel)) return UIStatus::Failure("panel " + Hex(panel.Get()) + " is not shown");
    view.reset(panels->QueryPanelByWidgetID(panel));
    return view ? UIStatus::Success() : UIStatus::Failure("panel " + Hex(panel.Get()) + " is not shown");
}

UIStatus PanelWidget(const WidgetID& panel, const WidgetID& id, InterfacePtr<IControlView>& widget) {
    InterfacePtr<IControlView> view;
    if (auto s = ShownPanel(panel, view); !s) return s;
    InterfacePtr<IPanelControlData> data(view, UseDefaultIID());
    // kSearchAllDepth finds the widget at any depth below the panel. A panel view without
    // IPanelControlData counts as not finding it.
    IControlView* found = data ? data->FindWidget(id, IPanelControlData::kSearchAllDepth) : nullptr;
    if (!found) return UIStatus::Failure("no " + Name(id) + " on panel " + Hex(panel.Get()));
    widget = InterfacePtr<IControlView>(found, UseDefaultIID());
    return UIStatus::Success();
}

// Hidden is tested before disabled, so a widget that is both is reported as hidden.
UIStatus Usable(IControlView* widget, const std::string& what) {
    if (!WidgetTree::IsShown(widget)) return UIStatus::Failure(what + " is hidden");
    if (!WidgetTree::IsUsable(widget)) return UIStatus::Failure(what + " is disabled");
    return UIStatus::Success();
}

// Only these three kinds pass; Press refuses every other kind.
bool IsPressable(IControlView* widget) {
    const WidgetKind kind = WidgetTree::KindOf(widget);
    return kind == WidgetKind::kButton || kind == WidgetKind::kRadioButton || kind == WidgetKind::kCheckBox;
}

// Kind is checked before usability, so a hidden text box still reports that it is not a button.
// The click goes to the global position EventDispatcher::GlobalPosition gives for the point (2, 2)
// of the widget.
UIStatus Press(IControlView* widget, const std::string& what) {
    if (!IsPressable(widget)) return UIStatus::Failure(what + " is not a button");
    if (auto s = Usable(widget, what); !s) return s;
    EventDispatcher::Click(widget, EventDispatcher::GlobalPosition(widget, PMPoint(2, 2)));
    return UIStatus::Success();
}

// The manager must be the host's own TreeViewMgr, because the row queries the callers use
// (GetRowCount, GetRowWidget and the rest) are its own members, not ITreeViewMgr overrides. Any
// other implementation fails with the no-row-manager message.
UIStatus TreeOf(const WidgetID& panel, InterfacePtr<IControlView>& tree, TreeViewMgr*& mgr) {
    InterfacePtr<IControlView> view;
    if (auto s = ShownPanel(panel, view); !s) return s;
    IControlView* found = WidgetTree::FindKind(view, WidgetKind::kTreeView);
    if (!found) return UIStatus::Failure("panel " + Hex(panel.Get()) + " has no tree view");
    tree = InterfacePtr<IControlView>(found, UseDefaultIID());
    InterfacePtr<ITreeViewMgr> manager(tree, UseDefaultIID());
    mgr = dynamic_cast<TreeViewMgr*>(manager.get());
    if (!mgr) return UIStatus::Failure("the tree view has no row manager");
    return UIStatus::Success();
}

// Fails only for a panel lookup failure, a missing tree view or manager, or a row outside 0 to
// count - 1. For example, with 4 rows, row 4 fails with "no row 4 (the tree shows 4)". A row
// without a node widget succeeds with a null widget, so callers that click must check it.
UIStatus RowWidget(const WidgetID& panel, int32 row, TreeViewMgr*& mgr, InterfacePtr<IControlView>& widget) {
    InterfacePtr<IControlView> tree;
    if (auto s = TreeOf(panel, tree, mgr); !s) return s;
    if (row < 0 || row >= mgr->GetRowCount())
        return UIStatus::Failure("no row " + std::to_string(row) + " (the tree shows " +
                                 std::to_string(mgr->GetRowCount()) + ")");
    widget = InterfacePtr<IControlView>(mgr->GetRowWidget(row), UseDefaultIID());
    return UIStatus::Success();
}

// The view is queried from the dialog itself. A front dialog that has no view fails here instead
// of handing back a null view.
UIStatus FrontDialog(InterfacePtr<IDialog>& dialog, InterfacePtr<IControlView>& view) {
    InterfacePtr<IDialogMgr> dialogs(UIServices::QueryDialogMgr());
    if (!dialogs) return UIStatus::Failure("the host has no user interface");
    dialog.reset(dialogs->QueryFrontDialog());
    if (!dialog) return UIStatus::Failure("no dialog is open");
    view = InterfacePtr<IControlView>(dialog, UseDefaultIID());
    return view ? UIStatus::Success() : UIStatus::Failure("the dialog has no view");
}

// Makes no kind, visibility or enabled check, so each caller adds the checks it needs.
UIStatus DialogWidget(std::string_view role, InterfacePtr<IControlView>& widget) {
    InterfacePtr<IDialog> dialog;
    InterfacePtr<IControlView> view;
    if (auto s = FrontDialog(dialog, view); !s) return s;
    IControlView* found = WidgetTree::FindByRole(view, PMString(role));
    if (!found) return UIStatus::Failure("the dialog has no widget " + Quoted(role));
    widget = InterfacePtr<IControlView>(found, UseDefaultIID());
    return UIStatus::Success();
}

// Accepts text boxes and password boxes only, then requires the box to be shown and enabled.
UIStatus DialogTextBox(std::string_view role, InterfacePtr<IControlView>& widget) {
    if (auto s = DialogWidget(role, widget); !s) return s;
    const WidgetKind kind = WidgetTree::KindOf(widget);
    if (kind != WidgetKind::kTextBox && kind != WidgetKind::kPasswordBox)
        return UIStatus::Failure(Quoted(role) + " is not a text box");
    return Usable(widget, Quoted(role));
}

// Finds OK or Cancel by its standard widget ID at any depth in the front dialog, not by role, then
// applies Press's kind and usability checks, so a disabled button fails.
UIStatus DialogButton(const WidgetID& id, const char* name) {
    InterfacePtr<IDialog> dialog;
    InterfacePtr<IControlView> view;
    if (auto s = FrontDialog(dialog, view); !s) return s;
    InterfacePtr<IPanelControlData> data(view, UseDefaultIID());
    IControlView* button = data ? data->FindWidget(id, IPanelControlData::kSearchAllDepth) : nullptr;
    if (!button) return UIStatus::Failure(std::string("the dialog has no ") + name + " button");
    return Press(button, std::string("the ") + name + " button");
}

// Appends the widget, then recurses into its children at depth + 1, giving a pre-order listing: a
// panel with two buttons yields the panel at depth 0, then both buttons at depth 1. Each optional
// interface the widget has fills its own fields and sets its flag, so one widget can carry text,
// state, list items and a value together. The recursion stops at a tree view, so its row widgets
// are left out; DescribeRow lists those.
void DescribeInto(IControlView* widget, int depth, std::vector<WidgetDescription>& out) {
    WidgetDescription d;
    d.depth = depth;
    d.kind = IWidgetKind::GetKindName(WidgetTree::KindOf(widget));
    d.role = widget->GetWidgetRole();
    d.id = widget->GetWidgetID();
    d.visible = widget->IsVisible() != kFalse;
    d.enabled = widget->IsEnabled() != kFalse;
    d.frame = widget->GetFrame();
    d.iconRsrcID = widget->GetRsrcID();
    d.iconPlugin = widget->GetRsrcPluginID();
    if (InterfacePtr<ITextControlData> text(widget, UseDefaultIID()); text) {
        d.hasText = true;
        d.text = text->GetString();
        // A password box's text is never shown: set or not, nothing more.
        if (WidgetTree::KindOf(widget) == WidgetKind::kPasswordBox) {
            d.masked = true;
            // The mask is always eight stars, whatever the text's length.
            d.text = PMString(d.text.IsEmpty() ? "" : "********");
            // The stars are not a key to translate, so the string is marked untranslatable.
            d.text.SetTranslatable(false);
        }
    }
    if (InterfacePtr<ITriStateControlData> state(widget, UseDefaultIID()); state) {
        d.hasState = true;
        d.selected = state->IsSelected() != kFalse;
    }
    if (InterfacePtr<IStringListControlData> list(widget, UseDefaultIID()); list) {
        d.isList = true;
        for (int32 i = 0; i < list->Length(); ++i) d.items.push_back(list->GetString(i));
        InterfacePtr<IDropDownListController> dropDown(widget, UseDefaultIID());
        // A string list without a drop-down controller reports -1, the field's default.
        d.selectedItem = dropDown ? dropDown->GetSelected() : -1;
    }
    if (InterfacePtr<IProgressBarControlData> bar(widget, UseDefaultIID()); bar) {
        d.hasValue = true;
        d.value = bar->GetValue();
    }
    out.push_back(std::move(d));
    if (WidgetTree::KindOf(widget) == WidgetKind::kTreeView) return;
    InterfacePtr<IPanelControlData> panel(widget, UseDefaultIID());
    // A widget without IPanelControlData adds no children.
    for (int32 i = 0; panel && i < panel->Length(); ++i) DescribeInto(panel->GetWidget(i), depth + 1, out);
}

// Lowercases byte by byte with std::tolower. The cast to unsigned char keeps bytes above 127 from
// reaching tolower as negative values.
std::string Lower(const std::string& s) {
    std::string out = s;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Keeps the queried manager in holder, which the caller keeps for as long as it uses the returned
// pointer. Returns null both when there is no menu manager and when it is not the host's
// MenuManager.
MenuManager* Menus(InterfacePtr<IMenuManager>& holder) {
    holder.reset(UIServices::QueryMenuManager());
    return dynamic_cast<MenuManager*>(holder.get());
}

}  // namespace

// Clears the output first, so a null top yields an empty list, not the previous contents.
void UIDriver::Describe(IControlView* top, std::vector<WidgetDescription>& widgets) {
    widgets.clear();
    if (top) DescribeInto(top, 0, widgets);
}

// Does not require the panel to be hidden first. A failing ShowPanelByWidgetID on a declared panel
// is reported as a resource failure.
UIStatus UIDriver::ShowPanel(const WidgetID& panel) {
    InterfacePtr<IPanelMgr> panels(UIServices::QueryPanelMgr());
    if (!panels) return UIStatus::Failure("the host has no user interface");
    if (!panels->IsPanelDeclared(panel)) return UIStatus::Failure("no panel " + Hex(panel.Get()) + " is declared");
    if (panels->ShowPanelByWidgetID(panel) != kSuccess)
        return UIStatus::Failure("panel " + Hex(panel.Get()) + " could not be made from its resource");
    return UIStatus::Success();
}

// Any failure of HidePanelByWidgetID is reported as an undeclared panel.
UIStatus UIDriver::HidePanel(const WidgetID& panel) {
    InterfacePtr<IPanelMgr> panels(UIServices::QueryPanelMgr());
    if (!panels) return UIStatus::Failure("the host has no user interface");
    if (panels->HidePanelByWidgetID(panel) != kSuccess)
        return UIStatus::Failure("no panel " + Hex(panel.Get()) + " is declared");
    return UIStatus::Success();
}

// Answers false when the host has no panel manager, rather than failing.
bool UIDriver::IsPanelShown(const WidgetID& panel) {
    InterfacePtr<IPanelMgr> panels(UIServices::QueryPanelMgr());
    return panels && panels->IsPanelWithWidgetIDShown(panel);
}

UIStatus UIDriver::DescribePanel(const WidgetID& panel, std::vector<WidgetDescription>& widgets) {
    InterfacePtr<IControlView> view;
    if (auto s = ShownPanel(panel, view); !s) return s;
    Describe(view, widgets);
    return UIStatus::Success();
}

// The failure texts name the widget by its hexadecimal ID.
UIStatus UIDriver::PressPanelWidget(const WidgetID& panel, const WidgetID& id) {
    InterfacePtr<IControlView> widget;
    if (auto s = PanelWidget(panel, id, widget); !s) return s;
    return Press(widget, Name(id));
}

// The negated test also rejects a coordinate for which >= 0 is false, such as NaN. The view's
// ConstrainDimensions decides the size, and that same size is passed to Resize and reported back,
// so accepted can differ from size.
UIStatus UIDriver::ResizePanel(const WidgetID& panel, const PMPoint& size, PMPoint& accepted) {
    InterfacePtr<IControlView> view;
    if (auto s = ShownPanel(panel, view); !s) return s;
    if (!(size.X() >= 0 && size.Y() >= 0)) return UIStatus::Failure("a panel's size cannot be negative");
    accepted = view->ConstrainDimensions(size);
    view->Resize(accepted);
    return UIStatus::Success();
}

// A widget without ITip succeeds with an empty tip. The tip is requested for the point (2, 2).
UIStatus UIDriver::GetTipText(const WidgetID& panel, const WidgetID& id, PMString& tip) {
    InterfacePtr<IControlView> widget;
    if (auto s = PanelWidget(panel, id, widget); !s) return s;
    InterfacePtr<ITip> tips(widget, UseDefaultIID());
    tip = tips ? tips->GetTipText(PMPoint(2, 2)) : PMString();
    return UIStatus::Success();
}

// Clears rows before any check, so a failure leaves an empty list. inView marks rows inside [top,
// top + capacity): with top 3 and capacity 5, rows 3 to 7 are in view. Selection comes from the
// tree's ITreeViewController; without one, every row is unselected. Expander, icon and name come
// from the widgets FindKind finds in the row's node widget. A row without a widget, or a part it
// lacks, keeps the description's defaults, while expanded still comes from the manager.
UIStatus UIDriver::ListRows(const WidgetID& panel, std::vector<TreeRowDescription>& rows) {
    rows.clear();
    InterfacePtr<IControlView> tree;
    TreeViewMgr* mgr = nullptr;
    if (auto s = TreeOf(panel, tree, mgr); !s) return s;
    InterfacePtr<ITreeViewController> controller(tree, UseDefaultIID());
    const int32 count = mgr->GetRowCount();
    const int32 top = mgr->GetFirstShownRow();
    const int32 capacity = mgr->GetShownRowCapacity();
    for (int32 i = 0; i < count; ++i) {
        TreeRowDescription row;
        const NodeID& node = mgr->GetRowNode(i);
        row.depth = mgr->GetRowDepth(i);
        row.expanded = mgr->IsNodeExpanded(node) != kFalse;
        row.selected = controller && controller->IsSelected(node);
        row.inView = i >= top && i < top + capacity;
        if (IControlView* widget = mgr->GetRowWidget(i)) {
            if (IControlView* expander = WidgetTree::FindKind(widget, WidgetKind::kExpander))
                row.expanderShown = expander->IsVisible() != kFalse;
            if (IControlView* icon = WidgetTree::FindKind(widget, WidgetKind::kIcon)) {
                row.iconRsrcID = icon->GetRsrcID();
                row.iconPlugin = icon->GetRsrcPluginID();
            }
            if (IControlView* name = WidgetTree::FindKind(widget, WidgetKind::kStaticText)) {
                InterfacePtr<ITextControlData> text(name, UseDefaultIID());
                if (text) row.name = text->GetString();
            }
        }
        rows.push_back(std::move(row));
    }
    return UIStatus::Success();
}

// A row without a node widget fails rather than sending the click nowhere. The point (5, 5) of the
// row widget is turned into a global position by EventDispatcher::GlobalPosition.
UIStatus UIDriver::ClickRow(const WidgetID& panel, int32 row) {
    TreeViewMgr* mgr = nullptr;
    InterfacePtr<IControlView> widget;
    if (auto s = RowWidget(panel, row, mgr, widget); !s) return s;
    if (!widget) return UIStatus::Failure("row " + std::to_string(row) + " has no widget");
    EventDispatcher::Click(widget, EventDispatcher::GlobalPosition(widget, PMPoint(5, 5)));
    return UIStatus::Success();
}

// Calls the manager directly instead of clicking the expander, so it works for rows without a
// widget and whether or not an expander is shown.
UIStatus UIDriver::ExpandRow(const WidgetID& panel, int32 row) {
    TreeViewMgr* mgr = nullptr;
    InterfacePtr<IControlView> widget;
    if (auto s = RowWidget(panel, row, mgr, widget); !s) return s;
    mgr->ExpandNode(mgr->GetRowNode(row));
    return UIStatus::Success();
}

// As ExpandRow, but calls CollapseNode on the row's node.
UIStatus UIDriver::CollapseRow(const WidgetID& panel, int32 row) {
    TreeViewMgr* mgr = nullptr;
    InterfacePtr<IControlView> widget;
    if (auto s = RowWidget(panel, row, mgr, widget); !s) return s;
    mgr->CollapseNode(mgr->GetRowNode(row));
    return UIStatus::Success();
}

UIStatus UIDriver::RightClickRow(const WidgetID& panel, int32 row) {
    TreeViewMgr* mgr = nullptr;
    InterfacePtr<IControlView> widget;
    if (auto s = RowWidget(panel, row, mgr, widget); !s) return s;
    if (!widget) return UIStatus::Failure("row " + std::to_string(row) + " has no widget");
    // Rows lie one under the other in the tree view; the point is inside the row.
    const PMReal rowHeight = widget->GetFrame().Height() > 0 ? widget->GetFrame().Height() : 20;
    InterfacePtr<IControlView> tree;
    // Repeated only to get the tree view, whose coordinates place the point. Its status is ignored
    // because RowWidget has just succeeded with the same lookups.
    TreeOf(panel, tree, mgr);
    // The y value is the row's middle, counted from the first shown row. With rows 20 high, first
    // shown row 2 and row 4, y is (4 - 2) * 20 + 10 = 50, at x 5 from the tree's edge.
    const PMPoint where = EventDispatcher::GlobalPosition(
        tree, PMPoint(5, (row - mgr->GetFirstShownRow()) * rowHeight + rowHeight / 2));
    EventDispatcher::RightClick(widget, where.IsZero() ? PMPoint(1, 1) : where);
    return UIStatus::Success();
}

// A row without a widget succeeds with an empty list, because Describe clears the list and skips a
// null top.
UIStatus UIDriver::DescribeRow(const WidgetID& panel, int32 row, std::vector<WidgetDescription>& widgets) {
    TreeViewMgr* mgr = nullptr;
    InterfacePtr<IControlView> widget;
    if (auto s = RowWidget(panel, row, mgr, widget); !s) return s;
    Describe(widget, widgets);
    return UIStatus::Success();
}

// Walks the open dialogs by index in the manager's order. A dialog that cannot be queried, or that
// has no view, is skipped without failing the listing. The selected widget's role is found by
// searching the dialog at any depth for its ID; when nothing matches, selectedRole keeps its
// default.
std::vector<DialogDescription> UIDriver::ListDialogs() {
    std::vector<DialogDescription> out;
    InterfacePtr<IDialogMgr> dialogs(UIServices::QueryDialogMgr());
    for (int32 i = 0; dialogs && i < dialogs->GetOpenDialogCount(); ++i) {
        InterfacePtr<IDialog> dialog(dialogs->QueryNthOpenDialog(i));
        InterfacePtr<IControlView> view(dialog, UseDefaultIID());
        if (!dialog || !view) continue;
        DialogDescription d;
        d.title = dialog->GetTitle();
        d.type = dialog->GetDialogType();
        d.frame = view->GetFrame();
        d.selectedWidget = dialog->GetSelectedWidget();
        InterfacePtr<IPanelControlData> data(view, UseDefaultIID());
        if (IControlView* selected = data ? data->FindWidget(d.selectedWidget, IPanelControlData::kSearchAllDepth) : nullptr)
            d.selectedRole = selected->GetWidgetRole();
        Describe(view, d.widgets);
        out.push_back(std::move(d));
    }
    return out;
}

// The whole text is set in one call, with no key events, unlike TypeDialogText.
UIStatus UIDriver::SetDialogText(std::string_view role, const PMString& text) {
    InterfacePtr<IControlView> widget;
    if (auto s = DialogTextBox(role, widget); !s) return s;
    InterfacePtr<ITextControlData> data(widget, UseDefaultIID());
    if (!data) return UIStatus::Failure(Quoted(role) + " has no text");
    data->SetString(text, kTrue, kTrue);
    return UIStatus::Success();
}

// Does not need ITextControlData, since the characters reach the box only as events from
// EventDispatcher::Type.
UIStatus UIDriver::TypeDialogText(std::string_view role, std::string_view utf8) {
    InterfacePtr<IControlView> widget;
    if (auto s = DialogTextBox(role, widget); !s) return s;
    EventDispatcher::Type(widget, utf8);
    return UIStatus::Success();
}

// Needs both a drop-down controller and a string list, then usability, then an index from 0 to
// Length() - 1. With 3 items, index 3 fails with "has no item 3 (it has 3)".
UIStatus UIDriver::ChooseDialogItem(std::string_view role, int32 index) {
    InterfacePtr<IControlView> widget;
    if (auto s = DialogWidget(role, widget); !s) return s;
    InterfacePtr<IDropDownListController> dropDown(widget, UseDefaultIID());
    InterfacePtr<IStringListControlData> list(widget, UseDefaultIID());
    if (!dropDown || !list) return UIStatus::Failure(Quoted(role) + " is not a drop-down list");
    if (auto s = Usable(widget, Quoted(role)); !s) return s;
    if (index < 0 || index >= list->Length())
        return UIStatus::Failure(Quoted(role) + " has no item " + std::to_string(index) + " (it has " +
                                 std::to_string(list->Length()) + ")");
    dropDown->Select(index, kTrue, kTrue);
    return UIStatus::Success();
}

// Two passes, each stopping at its first hit: an exact UTF-8 match, then a match that ignores
// case, so an exact match beats an earlier item that differs only in case. For items "Red" and
// "red", text "red" picks 1 and "RED" picks 0. The index overload then repeats the lookup and adds
// the drop-down and usability checks.
UIStatus UIDriver::ChooseDialogItem(std::string_view role, const PMString& text) {
    InterfacePtr<IControlView> widget;
    if (auto s = DialogWidget(role, widget); !s) return s;
    InterfacePtr<IStringListControlData> list(widget, UseDefaultIID());
    if (!list) return UIStatus::Failure(Quoted(role) + " is not a drop-down list");
    int32 index = -1;
    for (int32 i = 0; i < list->Length() && index < 0; ++i)
        if (list->GetString(i).GetUTF8String() == text.GetUTF8String()) index = i;
    for (int32 i = 0; i < list->Length() && index < 0; ++i)
        if (Lower(list->GetString(i).GetUTF8String()) == Lower(text.GetUTF8String())) index = i;
    if (index < 0) return UIStatus::Failure(Quoted(role) + " has no item " + Quoted(text.GetUTF8String()));
    return ChooseDialogItem(role, index);
}

UIStatus UIDriver::PressDialogWidget(std::string_view role) {
    InterfacePtr<IControlView> widget;
    if (auto s = DialogWidget(role, widget); !s) return s;
    return Press(widget, Quoted(role));
}

UIStatus UIDriver::PressDialogOK() { return DialogButton(kOKButtonWidgetID, "OK"); }

UIStatus UIDriver::PressDialogCancel() { return DialogButton(kCancelButton_WidgetID, "Cancel"); }

// Describing actions needs the host's own ActionManager, so any other IActionManager fails as if
// there were no user interface.
UIStatus UIDriver::ListActions(std::vector<ActionManager::ActionDescription>& list) {
    InterfacePtr<IActionManager> holder(UIServices::QueryActionManager());
    auto* actions = dynamic_cast<ActionManager*>(holder.get());
    if (!actions) return UIStatus::Failure("the host has no user interface");
    InterfacePtr<IActiveContext> context(UIServices::QueryActiveContext());
    list = actions->DescribeActions(context);
    return UIStatus::Success();
}

// An unknown action and a refused one get different messages; a false return from PerformAction
// counts as disabled.
UIStatus UIDriver::PerformAction(ActionID action) {
    InterfacePtr<IActionManager> actions(UIServices::QueryActionManager());
    if (!actions) return UIStatus::Failure("the host has no user interface");
    if (!actions->IsValidAction(action)) return UIStatus::Failure("no action " + Hex(action.Get()));
    InterfacePtr<IActiveContext> context(UIServices::QueryActiveContext());
    if (!actions->PerformAction(context, action)) return UIStatus::Failure("action " + Hex(action.Get()) + " is disabled");
    return UIStatus::Success();
}

// Succeeds whatever ShowContextMenu returns; chosen simply receives it.
UIStatus UIDriver::ShowMenu(const PMString& menuPath, ActionID& chosen) {
    InterfacePtr<IMenuManager> holder(UIServices::QueryMenuManager());
    if (!holder) return UIStatus::Failure("the host has no user interface");
    chosen = holder->ShowContextMenu(menuPath, PMPoint(), nullptr);
    return UIStatus::Success();
}

// Clears menus only once the manager is found, so on failure the caller's list is left as it was.
// Paths are described in the order MenuPaths returns them.
UIStatus UIDriver::DescribeMenus(std::vector<MenuRequest>& menus) {
    InterfacePtr<IMenuManager> holder;
    MenuManager* manager = Menus(holder);
    if (!manager) return UIStatus::Failure("the host has no user interface");
    menus.clear();
    for (const std::string& path : manager->MenuPaths())
        menus.push_back(manager->DescribeMenu(PMString(path), PMPoint(), nullptr));
    return UIStatus::Success();
}

UIStatus UIDriver::GetLastMenu(MenuRequest& menu) {
    InterfacePtr<IMenuManager> holder;
    MenuManager* menus = Menus(holder);
    if (!menus) return UIStatus::Failure("the host has no user interface");
    if (!menus->GetLastMenu(menu)) return UIStatus::Failure("no menu is shown");
    return UIStatus::Success();
}

// Searches a copy of the last menu, skipping separators; when several items share the action, the
// first one decides. A disabled item fails before ChooseFromLastMenu is called. An invalid result
// from that call is reported as the action's component being missing.
UIStatus UIDriver::ChooseMenuItem(ActionID action) {
    InterfacePtr<IMenuManager> holder;
    MenuManager* menus = Menus(holder);
    if (!menus) return UIStatus::Failure("the host has no user interface");
    MenuRequest menu;
    if (!menus->GetLastMenu(menu)) return UIStatus::Failure("no menu is shown");
    const auto it = std::find_if(menu.items.begin(), menu.items.end(),
                                 [&](const MenuRequest::Item& i) { return !i.separator && i.action == action; });
    if (it == menu.items.end()) return UIStatus::Failure("the menu has no item for action " + Hex(action.Get()));
    if (!it->enabled) return UIStatus::Failure("the menu item " + Quoted(it->name.Shown().GetUTF8String()) + " is disabled");
    if (!menus->ChooseFromLastMenu(action).IsValid()) return UIStatus::Failure("the action's component is missing");
    return UIStatus::Success();
}
