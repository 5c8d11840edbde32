/*
 * Builds one JSON object from small helpers. Each helper asks UIDriver, HostApplication,
 * MenuPrinter or UiQuestion for one part and answers an array, an object, or null when that part
 * is absent. Make joins these parts with the event list and serializes the result on one line. The
 * panel and the dialogs share Widgets, which flattens WidgetDescription lists; only the panel
 * passes its id, so only its buttons get tooltips. The offsets that Menus reports are action ids
 * minus kQLUIPrefix, within the range that IsPlugInAction checks.
 */
#include "qlhost/ui/UiSnapshot.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <vector>

#include "host/app/DocumentManager.h"
#include "host/app/HostApplication.h"
#include "host/app/UIDriver.h"
#include "host/sdk/IActionStateList.h"
#include "qlhost/console/MenuPrinter.h"
#include "qlhost/ui/UiEventLog.h"
#include "qlhost/ui/UiQuestion.h"
#include "quillonui/common/QLUIID.h"

using nlohmann::json;

namespace {

// The plug-in's actions are kQLUIPrefix plus an offset below this (as `menu run offset=N` takes them).
constexpr uint32 kActionOffsetLimit = 0x100;

// The range is half-open: kQLUIPrefix + 0 up to kQLUIPrefix + 255 count, and kQLUIPrefix + 0x100
// does not.
bool IsPlugInAction(ActionID action) {
    return action.Get() >= kQLUIPrefix && action.Get() < kQLUIPrefix + kActionOffsetLimit;
}

// Gives the UTF-8 of the text in the form the host displays (PMString::Shown), not its stored
// form.
std::string Shown(const PMString& s) { return s.Shown().GetUTF8String(); }

// The order is left, top, right, bottom, each cast to double so the JSON holds plain numbers.
json Frame(const PMRect& r) {
    return json::array({static_cast<double>(r.Left()), static_cast<double>(r.Top()), static_cast<double>(r.Right()),
                        static_cast<double>(r.Bottom())});
}

// The widgets as a flat list in the listing's order (depth first, each
// widget's frame in its parent's coordinates); `panel` asks for tooltips.
json Widgets(const std::vector<WidgetDescription>& widgets, const WidgetID* panel) {
    json out = json::array();
    for (const WidgetDescription& w : widgets) {
        json j = {{"depth", w.depth},          {"kind", w.kind},       {"role", w.role.GetUTF8String()},
                  {"id", w.id.Get()},          {"visible", w.visible}, {"enabled", w.enabled},
                  {"frame", Frame(w.frame)}};
        // A masked widget's text is taken as stored rather than through Shown, and the "masked"
        // key below marks it.
        if (w.hasText) j["text"] = w.masked ? w.text.GetUTF8String() : Shown(w.text);
        if (w.masked) j["masked"] = true;
        // The optional keys appear only when the description has that property, so a missing key
        // means the property does not apply, not false or empty.
        if (w.hasState) j["selected"] = w.selected;
        if (w.isList) {
            json items = json::array();
            for (const PMString& item : w.items) items.push_back(Shown(item));
            j["items"] = std::move(items);
            j["selectedItem"] = w.selectedItem;
        }
        if (w.hasValue) j["value"] = w.value;
        // A zero resource id leaves out the "icon" key.
        if (w.iconRsrcID != 0) j["icon"] = w.iconRsrcID;
        // Tooltips are asked for only on buttons and only when a panel id is passed. Dialogs pass
        // nullptr, so their buttons never carry "tip". A failed lookup or an empty tip also leaves
        // the key out.
        if (panel && w.kind == "button") {
            PMString tip;
            if (UIDriver::GetTipText(*panel, w.id, tip) && !tip.IsEmpty()) j["tip"] = Shown(tip);
        }
        out.push_back(std::move(j));
    }
    return out;
}

json Panel() {
    const WidgetID panel = kQLUIPanelWidgetID;
    json j = {{"shown", UIDriver::IsPanelShown(panel)}};
    // A hidden panel yields only {"shown": false}, without widgets or rows, so readers must check
    // "shown" first.
    if (!j["shown"].get<bool>()) return j;
    std::vector<WidgetDescription> widgets;
    // If DescribePanel fails, "widgets" is absent while "rows" is still written below.
    if (UIDriver::DescribePanel(panel, widgets)) j["widgets"] = Widgets(widgets, &panel);
    std::vector<TreeRowDescription> rows;
    json list = json::array();
    if (UIDriver::ListRows(panel, rows)) {
        for (const TreeRowDescription& r : rows)
            list.push_back({{"depth", r.depth},
                            {"expander", r.expanderShown},
                            {"expanded", r.expanded},
                            {"icon", r.iconRsrcID},
                            {"name", Shown(r.name)},
                            {"selected", r.selected}});
    }
    // When the panel is shown, "rows" is always present; it is empty when ListRows fails or finds
    // no rows.
    j["rows"] = std::move(list);
    return j;
}

json Dialogs() {
    json out = json::array();
    for (const DialogDescription& d : UIDriver::ListDialogs())
        out.push_back({{"title", Shown(d.title)},
                       {"frame", Frame(d.frame)},
                       {"selectedRole", d.selectedRole.GetUTF8String()},
                       {"widgets", Widgets(d.widgets, nullptr)}});
    return out;
}

json Menu(const MenuPrinter& menus) {
    MenuRequest menu;
    // The answer is JSON null unless MenuPrinter has shown at least one menu and UIDriver still
    // holds a last menu. "count" repeats MenuPrinter's shown count.
    if (menus.ShownCount() == 0 || !UIDriver::GetLastMenu(menu)) return nullptr;
    json items = json::array();
    for (const MenuRequest::Item& item : menu.items)
        items.push_back({{"name", Shown(item.name)},
                         {"separator", item.separator},
                         {"enabled", item.enabled},
                         {"checked", item.checked}});
    return {{"count", menus.ShownCount()}, {"path", menu.menuPath.GetUTF8String()}, {"items", std::move(items)}};
}

// The menus that hold plug-in actions, each with those actions (what `menu run
// offset=N` runs) in the menu's order; `panel` marks the Projects panel's own menu.
json Menus() {
    json out = json::array();
    std::vector<MenuRequest> menus;
    if (!UIDriver::DescribeMenus(menus)) return out;
    for (const MenuRequest& menu : menus) {
        json items = json::array();
        for (const MenuRequest::Item& item : menu.items) {
            // Separators and non-plug-in actions are skipped. The offset is the id minus
            // kQLUIPrefix, so kQLUIPrefix + 5 is written as offset 5.
            if (item.separator || !IsPlugInAction(item.action)) continue;
            items.push_back({{"name", Shown(item.name)},
                             {"offset", item.action.Get() - kQLUIPrefix},
                             {"enabled", item.enabled},
                             {"checked", item.checked}});
        }
        // A menu with no plug-in actions is left out entirely.
        if (items.empty()) continue;
        // The "panel" flag compares the raw UTF-8 path with kQLUIPanelMenuPath, while the path
        // written out goes through Shown, so the two strings can differ.
        const std::string& path = menu.menuPath.GetUTF8String();
        out.push_back({{"path", Shown(menu.menuPath)},
                       {"panel", path == kQLUIPanelMenuPath},
                       {"items", std::move(items)}});
    }
    return out;
}

json Documents() {
    json out = json::array();
    HostApplication* host = HostApplication::Instance();
    // Without a host instance the answer is an empty list, not null.
    if (!host) return out;
    for (const DocumentManager::DocumentInfo& d : host->GetDocumentManager().List())
        out.push_back({{"name", d.name.GetUTF8String()},
                       {"pages", d.pageCount},
                       {"file", d.file.IsEmpty() ? std::string() : d.file.GetPath()},
                       {"modified", d.modified},
                       {"front", d.front}});
    return out;
}

json Clock() {
    HostApplication* host = HostApplication::Instance();
    // Without a host instance the clock section is null.
    if (!host) return nullptr;
    HostClock& clock = host->GetHostServices().GetClock();
    const IDTime now = clock.Now();
    int32 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    now.GetDate(year, month, day);
    now.GetTime(hour, minute, second);
    // snprintf keeps the write within the 64-byte buffer; the fields are zero-padded as
    // year-month-day hour:minute:second.
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(year), static_cast<int>(month),
                  static_cast<int>(day), static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second));
    return {{"text", text}, {"virtual", clock.IsVirtual()}};
}

json Question(const UiQuestion& questions) {
    const auto q = questions.Current();
    // Null when no question is waiting.
    if (!q) return nullptr;
    return {{"id", q->id},
            {"text", q->text},
            {"buttons", json::array({q->buttons[0], q->buttons[1], q->buttons[2]})},
            {"default", q->defaultButton}};
}

}  // namespace

std::string UiSnapshot::Make(uint64_t sinceEvent, const UiEventLog& events, const UiQuestion& questions,
                             const MenuPrinter& menus) {
    // Since fills `last`, which goes out as "lastEvent" for the page to send back as sinceEvent.
    uint64_t last = 0;
    json list = json::array();
    for (const UiEventLog::Event& e : events.Since(sinceEvent, last))
        list.push_back({{"seq", e.seq}, {"type", e.type}, {"kind", e.kind}, {"text", e.text}});
    // Every key is always present. "panel" is an object; "dialogs", "menus", "documents" and
    // "events" are arrays, possibly empty; "menu", "clock" and "question" may be null. dump(-1)
    // writes one line, and ensure_ascii false keeps non-ASCII as UTF-8.
    json j = {{"panel", Panel()},     {"dialogs", Dialogs()},     {"menu", Menu(menus)},
              {"menus", Menus()}, {"documents", Documents()}, {"clock", Clock()},
              {"question", Question(questions)}, {"events", std::move(list)}, {"lastEvent", last}};
    // Texts from servers and documents may hold any bytes: replace what is not UTF-8.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}
