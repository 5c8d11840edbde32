// Commands on the plug-in's actions and the menus the host shows: list the
// actions with their states, run one, choose an entry of the last menu
// shown; and whether opened addresses start the desktop's browser.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/app/UIDriver.h"
#include "host/sdk/IActionStateList.h"
#include "qlhost/commands/CommandAreas.h"
#include "qlhost/script/CommandContext.h"
#include "qlhost/script/CommandRegistry.h"
#include "qlhost/console/Console.h"
#include "qlhost/console/OneLine.h"
#include "qlhost/console/URLPrinter.h"
#include "quillonui/common/QLUIID.h"

namespace {

// The plug-in's actions are kQLUIPrefix plus an offset below this.
constexpr uint32 kOffsetLimit = 0x100;

// With the limit 0x100, offsets 0 to 255 above kQLUIPrefix count as the plug-in's; anything else
// is left out of the lists.
bool IsPlugInAction(ActionID action) {
    return action.Get() >= kQLUIPrefix && action.Get() < kQLUIPrefix + kOffsetLimit;
}

// Signs are refused before strtol runs, so negatives never parse. "12a" fails on *end, an overflow
// fails on errno, and "" fails up front. strtol skips leading blanks, so " 5" gives 5.
bool ParseIndex(const std::string& text, long& value) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

// On failure the message is reported through context.Failed and ok is cleared. That call's status
// is dropped, so callers must return kFailed themselves.
std::vector<ActionManager::ActionDescription> PlugInActions(CommandContext& context, bool& ok) {
    std::vector<ActionManager::ActionDescription> all;
    std::vector<ActionManager::ActionDescription> mine;
    ok = true;
    if (const UIStatus s = UIDriver::ListActions(all); !s) {
        context.Failed(s.message);
        ok = false;
        return mine;
    }
    for (auto& a : all)
        if (IsPlugInAction(a.action)) mine.push_back(a);
    return mine;
}

CommandStatus MenuList(CommandContext& context, const CommandArgs&) {
    bool ok = false;
    const auto actions = PlugInActions(context, ok);
    if (!ok) return CommandStatus::kFailed;
    for (const auto& a : actions) {
        const bool enabled = (a.state & IActionStateList::kEnabledAction) != 0;
        // The offset printed is the same number that "menu run offset=" accepts.
        context.Out().Line("action: " + OneLine(a.name.Shown().GetUTF8String()) +
                           " [offset=" + std::to_string(a.action.Get() - kQLUIPrefix) + "] " +
                           (enabled ? "enabled" : "disabled"));
    }
    return CommandStatus::kDone;
}

CommandStatus MenuRun(CommandContext& context, const CommandArgs& args) {
    bool ok = false;
    const auto actions = PlugInActions(context, ok);
    if (!ok) return CommandStatus::kFailed;
    const std::string& which = args[0];
    ActionID action;
    if (which.rfind("offset=", 0) == 0) {
        long offset = 0;
        // substr(7) skips the length of "offset=". For example, "offset=3" gives 3, while
        // "offset=256" and "offset=-1" are rejected.
        if (!ParseIndex(which.substr(7), offset) || offset >= static_cast<long>(kOffsetLimit))
            return context.BadArgument("offset= takes an action's offset (a whole number from 0)");
        action = ActionID{kQLUIPrefix + static_cast<uint32>(offset)};
        bool known = false;
        // An offset inside the range still has to be one of the actions the driver listed.
        for (const auto& a : actions) known = known || a.action == action;
        if (!known) return context.BadArgument("the plug-in has no action at " + which);
    } else {
        // The shown name must match exactly in UTF-8; the first matching action is used.
        for (const auto& a : actions) {
            if (a.name.Shown().GetUTF8String() == which) {
                action = a.action;
                break;
            }
        }
        // When no name matches, action keeps its default value and the IsValid test decides.
        if (!action.IsValid()) return context.BadArgument("the plug-in has no action named \"" + which + "\"");
    }
    // Dialogs beyond the count taken before the action are printed as new ones. For example, 2
    // before and 3 after prints only the third.
    const size_t before = UIDriver::ListDialogs().size();
    if (const UIStatus s = UIDriver::PerformAction(action); !s) return context.Failed(s.message);
    const auto dialogs = UIDriver::ListDialogs();
    for (size_t i = before; i < dialogs.size(); ++i)
        context.Out().Line("dialog: " + OneLine(dialogs[i].title.Shown().GetUTF8String()));
    return CommandStatus::kDone;
}

CommandStatus MenuChoose(CommandContext& context, const CommandArgs& args) {
    MenuRequest menu;
    if (const UIStatus s = UIDriver::GetLastMenu(menu); !s) return context.Failed(s.message);
    const std::string& item = args[0];
    const MenuRequest::Item* chosen = nullptr;
    // Text is tried before position, so an item whose text is "1" wins over the item at position
    // 1. Separators never match by text.
    for (const auto& entry : menu.items) {
        if (!entry.separator && entry.name.Shown().GetUTF8String() == item) {
            chosen = &entry;
            break;
        }
    }
    long index = 0;
    if (!chosen && ParseIndex(item, index)) {
        // Negative positions are already excluded by ParseIndex, so only the upper bound needs
        // checking.
        if (index >= static_cast<long>(menu.items.size()))
            return context.Failed("the menu has no item at position " + item);
        chosen = &menu.items[static_cast<size_t>(index)];
        // A separator reached by position is refused rather than chosen.
        if (chosen->separator) return context.Failed("the item at position " + item + " is a separator");
    }
    if (!chosen) return context.Failed("the menu has no item \"" + item + "\"");
    if (const UIStatus s = UIDriver::ChooseMenuItem(chosen->action); !s) return context.Failed(s.message);
    return CommandStatus::kDone;
}

CommandStatus Browser(CommandContext& context, const CommandArgs& args) {
    // The word is checked before the URLPrinter is looked up, so a bad word is a bad argument even
    // when no printer exists.
    if (args[0] != "on" && args[0] != "off") return context.BadArgument("takes on or off");
    URLPrinter* urls = context.URLs();
    if (!urls) return context.Failed("the host program shows no addresses");
    urls->SetBrowserOn(args[0] == "on");
    return CommandStatus::kDone;
}

}  // namespace

void RegisterMenuCommands(CommandRegistry& registry) {
    // menu list and menu run both read the action list anew from UIDriver on each call; nothing is
    // kept between commands.
    registry.Add({"menu list", "", "Print the plug-in's actions, each enabled or disabled.", 0, 0, MenuList});
    registry.Add({"menu run", "NAME|offset=N", "Run the plug-in's action NAME or the one at offset N.", 1, 1, MenuRun});
    registry.Add({"menu choose", "ITEM", "Choose ITEM (its text or position from 0) of the last menu shown.", 1, 1,
                  MenuChoose});
    registry.Add({"browser", "on|off", "Start the desktop's browser on opened addresses (on) or only print them.", 1,
                  1, Browser});
}
