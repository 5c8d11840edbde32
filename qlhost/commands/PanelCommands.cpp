// Commands on the plug-in's Projects panel, worked as a user would: show and
// hide it, press its buttons, look at its tree's rows, select, expand,
// collapse and right-click rows, resize it.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/app/TreeRowDescription.h"
#include "host/app/TreeViewMgr.h"
#include "host/app/UIDriver.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/ISession.h"
#include "host/sdk/ITreeViewHierarchyAdapter.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/NodeIDUtils.h"
#include "host/sdk/PalettePanelUtils.h"
#include "qlhost/commands/CommandAreas.h"
#include "qlhost/script/CommandContext.h"
#include "qlhost/script/CommandRegistry.h"
#include "qlhost/console/Console.h"
#include "qlhost/console/OneLine.h"
#include "quillonui/plugin/IQLDiagnostics.h"
#include "quillonui/common/QLUIID.h"

namespace {

// Failure text for panel widgets that cannot be found. PanelButtons and PanelTreeDump use it to
// mean the panel was never made.
const char* const kNotMade = "the Projects panel has not been opened (panel open)";

// name labels a button in output and in the disabled message; word is what a user types. The order
// of kButtons matters, because PanelUpload takes kButtons[1].
struct PanelButton {
    WidgetID id;
    const char* name;
    const char* word;  // how `panel press` and `panel tip` name it
};

// ButtonNamed's error text lists these same words, so adding or renaming a button means changing
// that message as well. Moving the Upload entry away from index 1 would change what `panel upload`
// presses.
const PanelButton kButtons[] = {
    {kQLUILinkButtonWidgetID, "Link", "link"},
    {kQLUIUploadButtonWidgetID, "Upload", "upload"},
    {kQLUIRefreshButtonWidgetID, "Refresh", "refresh"},
    {kQLUIGroupOverviewButtonWidgetID, "Group Overview", "overview"},
    {kQLUIGenerateLogButtonWidgetID, "Generate log", "log"},
};

// A true status yields kDone. Otherwise the status's message becomes the command's failure text.
CommandStatus Done(CommandContext& context, const UIStatus& status) {
    return status ? CommandStatus::kDone : context.Failed(status.message);
}

// A widget of the panel (shown or not), not owned; null before the panel
// was made.
IControlView* PanelWidget(const WidgetID& id) {
    // Before the panel is made this lookup yields null. The IPanelControlData query on a null
    // panel is then null too, and the function returns null without searching.
    InterfacePtr<IControlView> panel(PalettePanelUtils::QueryPanelByWidgetID(kQLUIPanelWidgetID));
    InterfacePtr<IPanelControlData> widgets(panel, UseDefaultIID());
    return widgets ? widgets->FindWidget(id, IPanelControlData::kSearchAllDepth) : nullptr;
}

// The panel's tree view: its rows and its hierarchy adapter.
struct PanelTree {
    // This raw pointer is not owned. FindTree sets it from an ITreeViewMgr query whose
    // InterfacePtr is released when FindTree returns, while view and adapter hold interfaces on
    // the same widget.
    TreeViewMgr* rows = nullptr;
    InterfacePtr<ITreeViewHierarchyAdapter> adapter;
    InterfacePtr<IControlView> view;

    // The row that shows the node, or -1.
    int32 RowOf(const NodeID& node) const {
        // A linear scan over the rows shown now, comparing nodes with NodeIDUtils::Equal. A node
        // whose row is not currently shown yields -1.
        for (int32 i = 0; i < rows->GetRowCount(); ++i)
            if (NodeIDUtils::Equal(rows->GetRowNode(i), node)) return i;
        return -1;
    }
};

// Returns false when the panel or its tree widget is missing, when the widget has no hierarchy
// adapter, or when its ITreeViewMgr is not the host's TreeViewMgr class.
bool FindTree(PanelTree& tree) {
    IControlView* view = PanelWidget(kQLUIPanelTreeViewWidgetID);
    if (!view) return false;
    tree.view = InterfacePtr<IControlView>(view, UseDefaultIID());
    tree.adapter = InterfacePtr<ITreeViewHierarchyAdapter>(view, UseDefaultIID());
    InterfacePtr<ITreeViewMgr> rows(view, UseDefaultIID());
    // dynamic_cast yields null for any other ITreeViewMgr implementation. RowOf and PathRow's
    // row-count checks call through this concrete pointer.
    tree.rows = dynamic_cast<TreeViewMgr*>(rows.get());
    return tree.adapter && tree.rows;
}

// Rejects empty text, trailing characters such as "12x", and values outside int32. A leading sign
// and leading whitespace are accepted because strtol allows them, so " -5" gives -5.
bool ParseNumber(const std::string& text, int32& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    // errno is cleared first because strtol only sets it on a range error. Without this, a stale
    // value left by an earlier call would reject a good number.
    errno = 0;
    const long n = std::strtol(text.c_str(), &end, 10);
    // The explicit bounds catch values that fit a 64-bit long but not an int32. For example,
    // "3000000000" is refused here even where strtol raises no ERANGE.
    if (errno != 0 || *end != '\0' || n < INT32_MIN || n > INT32_MAX) return false;
    value = static_cast<int32>(n);
    return true;
}

// The node a PATH names (see FindPanelNode), or false with the reason.
bool ResolvePath(const std::string& path, NodeID& node, std::string& error) {
    // rfind with position 0 matches only at the start of the text. "id=12" names a project by
    // server id, "group=7" names a group, and any other text is treated as a path.
    const bool byProject = path.rfind("id=", 0) == 0;
    const bool byGroup = path.rfind("group=", 0) == 0;
    int32 serverID = 0;
    // Only the number's syntax is checked here. substr skips the 3- or 6-character prefix, so a
    // bare "id=" or "id=x" fails. serverID is kept only for the not-found message.
    if ((byProject || byGroup) && !ParseNumber(path.substr(byProject ? 3 : 6), serverID)) {
        error = std::string(byProject ? "id=" : "group=") + " takes a server id (a whole number)";
        return false;
    }
    // Checked after the prefix tests, since empty text matches neither prefix.
    if (path.empty()) {
        error = "PATH is empty";
        return false;
    }
    // The whole PATH text, prefix included, goes to the plug-in's FindPanelNode, marked not
    // translatable. With no diagnostics interface, node stays empty and the path is reported as
    // absent from the tree.
    InterfacePtr<IQLDiagnostics> diagnostics(GetExecutionContextSession(), UseDefaultIID());
    PMString text(path);
    text.SetTranslatable(false);
    node = diagnostics ? diagnostics->FindPanelNode(text) : NodeID();
    if (node) return true;
    // The not-found message names the kind and the parsed number. For example, "group=7" gives
    // "the tree has no group with server id 7".
    if (byProject || byGroup)
        error = std::string("the tree has no ") + (byProject ? "project" : "group") + " with server id " +
                std::to_string(serverID);
    else
        error = "the tree has no \"" + path + "\"";
    return false;
}

// Expands the node's ancestors, as a user would to reach its row, and
// answers the row.
bool RevealRow(const PanelTree& tree, const NodeID& node, int32& row, std::string& error) {
    // Walks parent links up from the node, stopping at the root or at a null parent. Ancestors are
    // collected nearest first, and the root itself is never collected.
    const NodeID root = tree.adapter->GetRootNode();
    std::vector<NodeID> ancestors;
    for (NodeID parent = tree.adapter->GetParentNode(node); parent && !NodeIDUtils::Equal(parent, root);
         parent = tree.adapter->GetParentNode(parent)) {
        // Stops the walk once more than 100000 ancestors are collected, so a parent chain that
        // loops cannot run forever. Expansion then proceeds with what was gathered.
        if (ancestors.size() > 100000) break;  // a cycle: nothing more to expand
        ancestors.push_back(NodeIDUtils::Copy(parent));
    }
    // Expansion runs from the topmost ancestor downward, because a child gets a row only after its
    // parent is expanded. For Group/Sub/Project, Group is expanded first and then Sub.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        const int32 at = tree.RowOf(*it);
        // An ancestor without a shown row ends the expansion. The final RowOf then decides,
        // failing with "not shown" if the node is still hidden.
        if (at < 0) break;
        // Only collapsed ancestors get an expand action, so rows that are already open are left
        // alone.
        if (!tree.rows->IsNodeExpanded(*it)) {
            const UIStatus s = UIDriver::ExpandRow(kQLUIPanelWidgetID, at);
            if (!s) {
                error = s.message;
                return false;
            }
        }
    }
    // The row is looked up after expanding, because each expansion shifts the positions of the
    // rows below it.
    row = tree.RowOf(node);
    if (row < 0) {
        error = "the node's row is not shown";
        return false;
    }
    return true;
}

// The row of PATH on the shown panel, revealed; false after reporting why.
// row=N names the shown row N (from 0, as panel rows lists them).
bool PathRow(CommandContext& context, const std::string& path, int32& row, CommandStatus& status) {
    // Row actions need the panel on screen; a panel that was made but is hidden fails here.
    if (!UIDriver::IsPanelShown(kQLUIPanelWidgetID)) {
        status = context.Failed("the Projects panel is not shown (panel open)");
        return false;
    }
    PanelTree tree;
    if (!FindTree(tree)) {
        status = context.Failed("the Projects panel has no projects tree");
        return false;
    }
    // row=N skips path resolution and expansion and names a position among the rows shown right
    // now. For example, with 5 rows shown, row=4 is the last row and row=5 fails.
    if (path.rfind("row=", 0) == 0) {
        if (!ParseNumber(path.substr(4), row) || row < 0) {
            status = context.BadArgument("row= takes a row's position (a whole number from 0)");
            return false;
        }
        if (row >= tree.rows->GetRowCount()) {
            status = context.Failed("the tree shows no row " + path.substr(4));
            return false;
        }
        return true;
    }
    NodeID node;
    std::string error;
    // A PATH that names nothing is reported as a bad argument. A found node whose row cannot be
    // revealed is reported as a plain failure.
    if (!ResolvePath(path, node, error)) {
        status = context.BadArgument(error);
        return false;
    }
    if (!RevealRow(tree, node, row, error)) {
        status = context.Failed(error);
        return false;
    }
    return true;
}

// %g drops trailing zeros, so 300.0 prints as "300" and 0.5 as "0.5". Precision is six significant
// digits.
std::string Number(PMReal value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Accepts any finite, non-negative decimal, including exponent forms such as "1e3" that strtod
// reads. "inf", "nan", "-1" and text with trailing characters are refused.
bool ParseSize(const std::string& text, PMReal& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v) || v < 0) return false;
    value = v;
    return true;
}

CommandStatus PanelOpen(CommandContext& context, const CommandArgs&) {
    // Each of these commands is a single driver call, and Done turns its status into the command
    // result.
    return Done(context, UIDriver::ShowPanel(kQLUIPanelWidgetID));
}

CommandStatus PanelClose(CommandContext& context, const CommandArgs&) {
    return Done(context, UIDriver::HidePanel(kQLUIPanelWidgetID));
}

CommandStatus PanelRefresh(CommandContext& context, const CommandArgs&) {
    // Refresh goes through the driver's button press, the same path a user's click takes.
    return Done(context, UIDriver::PressPanelWidget(kQLUIPanelWidgetID, kQLUIRefreshButtonWidgetID));
}

CommandStatus PanelTreeDump(CommandContext& context, const CommandArgs&) {
    InterfacePtr<IQLDiagnostics> diagnostics(GetExecutionContextSession(), UseDefaultIID());
    if (!diagnostics) return context.Failed("the plug-in offers no diagnostics interface on the session");
    std::string tree;
    // The plug-in writes the tree text itself. false means the panel was never made, while true
    // with empty text means there is no tree to print.
    if (!diagnostics->DumpPanelTree(tree)) return context.Failed(kNotMade);
    if (tree.empty()) {
        context.Out().Line("panel: no projects tree");
        return CommandStatus::kDone;
    }
    // Adds a final newline when missing, so the Text output ends on a line boundary.
    if (tree.back() != '\n') tree += '\n';
    context.Out().Text(tree);
    return CommandStatus::kDone;
}

// One line per shown row: two blanks per level below the top, the expander
// ("+" collapsed, "-" expanded, a blank for none), the icon's resource ID,
// the name, and " *" when the row is selected.
CommandStatus PanelRows(CommandContext& context, const CommandArgs&) {
    std::vector<TreeRowDescription> rows;
    if (const UIStatus s = UIDriver::ListRows(kQLUIPanelWidgetID, rows); !s) return context.Failed(s.message);
    if (rows.empty()) {
        context.Out().Line("panel: no rows");
        return CommandStatus::kDone;
    }
    for (const TreeRowDescription& row : rows) {
        // Depths 0 and 1 get no indent, and depth 3 gets four blanks. For example, a selected,
        // expanded row at depth 2 with icon ID 7 named A prints as "  - 7 A *".
        std::string line(2 * static_cast<size_t>(row.depth > 1 ? row.depth - 1 : 0), ' ');
        line += row.expanderShown ? (row.expanded ? '-' : '+') : ' ';
        line += ' ' + std::to_string(row.iconRsrcID) + ' ' + OneLine(row.name.GetUTF8String());
        if (row.selected) line += " *";
        context.Out().Line(line);
    }
    return CommandStatus::kDone;
}

// Runs a row action of the host's driver on the row of args[0]'s path.
CommandStatus OnPathRow(CommandContext& context, const CommandArgs& args,
                        UIStatus (*action)(const WidgetID& panel, int32 row)) {
    int32 row = 0;
    CommandStatus status = CommandStatus::kDone;
    // PathRow overwrites status on every failing path and returns what it reported.
    if (!PathRow(context, args[0], row, status)) return status;
    // select, expand, collapse and right-click differ only in the driver function passed here.
    // Each receives the panel ID and the resolved row position.
    return Done(context, action(kQLUIPanelWidgetID, row));
}

CommandStatus PanelSelect(CommandContext& context, const CommandArgs& args) {
    return OnPathRow(context, args, UIDriver::ClickRow);
}
CommandStatus PanelExpand(CommandContext& context, const CommandArgs& args) {
    return OnPathRow(context, args, UIDriver::ExpandRow);
}
CommandStatus PanelCollapse(CommandContext& context, const CommandArgs& args) {
    return OnPathRow(context, args, UIDriver::CollapseRow);
}
CommandStatus PanelRightClick(CommandContext& context, const CommandArgs& args) {
    return OnPathRow(context, args, UIDriver::RightClickRow);
}

CommandStatus PanelButtons(CommandContext& context, const CommandArgs&) {
    // Stops at the first button whose widget is missing, so lines already printed for earlier
    // buttons stay in the output.
    for (const PanelButton& button : kButtons) {
        IControlView* widget = PanelWidget(button.id);
        if (!widget) return context.Failed(kNotMade);
        context.Out().Line(std::string(button.name) + (widget->IsEnabled() ? " enabled" : " disabled"));
    }
    return CommandStatus::kDone;
}

CommandStatus PanelResize(CommandContext& context, const CommandArgs& args) {
    PMReal width = 0, height = 0;
    // Both sizes are checked before any driver call.
    if (!ParseSize(args[0], width) || !ParseSize(args[1], height))
        return context.BadArgument("W and H take sizes (numbers from 0)");
    PMPoint accepted;
    if (const UIStatus s = UIDriver::ResizePanel(kQLUIPanelWidgetID, PMPoint(width, height), accepted); !s)
        return context.Failed(s.message);
    // The printed size is the one the driver reports in accepted, which can differ from the W and
    // H asked for.
    context.Out().Line("panel size: " + Number(accepted.X()) + " " + Number(accepted.Y()));
    return CommandStatus::kDone;
}

// Presses a button and names each dialog that the press opened.
CommandStatus PressButton(CommandContext& context, const PanelButton& button) {
    // Dialogs at positions from this count onward are taken as opened by the press. This relies on
    // ListDialogs appending new dialogs at the end.
    const size_t before = UIDriver::ListDialogs().size();
    if (const UIStatus s = UIDriver::PressPanelWidget(kQLUIPanelWidgetID, button.id); !s) {
        // A failed press on a disabled button is reported as disabled. Any other failure passes on
        // the driver's message.
        if (IControlView* widget = PanelWidget(button.id); widget && !widget->IsEnabled())
            return context.Failed(std::string("the ") + button.name + " button is disabled");
        return context.Failed(s.message);
    }
    const auto dialogs = UIDriver::ListDialogs();
    for (size_t i = before; i < dialogs.size(); ++i)
        context.Out().Line("dialog: " + OneLine(dialogs[i].title.Shown().GetUTF8String()));
    return CommandStatus::kDone;
}

// Picks the Upload entry by its position in kButtons.
CommandStatus PanelUpload(CommandContext& context, const CommandArgs&) { return PressButton(context, kButtons[1]); }

// The button a word names, or null after reporting a bad argument.
const PanelButton* ButtonNamed(CommandContext& context, const std::string& word) {
    // An exact, case-sensitive match against each button's word.
    for (const PanelButton& button : kButtons)
        if (word == button.word) return &button;
    // The bad argument is reported here, so callers only map null to kBadArgument and add no
    // second message.
    context.BadArgument("BUTTON is one of link, upload, refresh, overview, log; not \"" + word + "\"");
    return nullptr;
}

CommandStatus PanelPress(CommandContext& context, const CommandArgs& args) {
    // id=N: any button, radio button or check box of the panel by its widget ID.
    if (args[0].rfind("id=", 0) == 0) {
        int32 id = 0;
        // Zero and negative IDs are refused. A positive int32 converts to uint32 for WidgetID
        // unchanged.
        if (!ParseNumber(args[0].substr(3), id) || id <= 0) return context.BadArgument("id= takes a widget ID");
        return PressButton(context, PanelButton{WidgetID{static_cast<uint32>(id)}, "pressed", ""});
    }
    const PanelButton* button = ButtonNamed(context, args[0]);
    return button ? PressButton(context, *button) : CommandStatus::kBadArgument;
}

CommandStatus PanelTip(CommandContext& context, const CommandArgs& args) {
    // Tooltips are looked up only by word; there is no id= form here.
    const PanelButton* button = ButtonNamed(context, args[0]);
    if (!button) return CommandStatus::kBadArgument;
    PMString tip;
    if (const UIStatus s = UIDriver::GetTipText(kQLUIPanelWidgetID, button->id, tip); !s) return context.Failed(s.message);
    context.Out().Line(OneLine(tip.Shown().GetUTF8String()));
    return CommandStatus::kDone;
}

}  // namespace

// Handlers index args without a size check, so each registration's counts match what its handler
// reads: 1, 1 for PATH and BUTTON, and 2, 2 for resize.
void RegisterPanelCommands(CommandRegistry& registry) {
    registry.Add({"panel open", "", "Show the Projects panel (its tree is refreshed).", 0, 0, PanelOpen});
    registry.Add({"panel close", "", "Hide the Projects panel.", 0, 0, PanelClose});
    registry.Add({"panel refresh", "", "Press the panel's Refresh button.", 0, 0, PanelRefresh});
    registry.Add({"panel tree", "", "Print the panel's projects tree in the form of xml tree.", 0, 0, PanelTreeDump});
    registry.Add({"panel rows", "", "Print the rows the panel's tree shows.", 0, 0, PanelRows});
    registry.Add({"panel select", "PATH", "Click the row of PATH (Group/Sub/Project, id=N, group=N or row=N).", 1, 1,
                  PanelSelect});
    registry.Add({"panel expand", "PATH", "Expand the row of PATH.", 1, 1, PanelExpand});
    registry.Add({"panel collapse", "PATH", "Collapse the row of PATH.", 1, 1, PanelCollapse});
    registry.Add({"panel rightclick", "PATH", "Right-click the row of PATH (its menu is printed).", 1, 1,
                  PanelRightClick});
    registry.Add({"panel buttons", "", "Print whether each of the panel's five buttons is enabled.", 0, 0,
                  PanelButtons});
    registry.Add({"panel resize", "W H", "Resize the panel to W by H and print the size it took.", 2, 2, PanelResize});
    registry.Add({"panel upload", "", "Press the panel's Upload button and name the dialogs it opened.", 0, 0,
                  PanelUpload});
    registry.Add({"panel press", "BUTTON", "Press link, upload, refresh, overview or log (or id=N: the widget N); name the dialogs it opened.",
                  1, 1, PanelPress});
    registry.Add({"panel tip", "BUTTON", "Print the tooltip of link, upload, refresh, overview or log.", 1, 1,
                  PanelTip});
}
