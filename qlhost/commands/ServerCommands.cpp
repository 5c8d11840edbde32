// Commands that make the plug-in's server requests with the stored settings
// and show the cached projects document.
#include <charconv>
#include <filesystem>

#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "qlhost/commands/CommandAreas.h"
#include "qlhost/script/CommandContext.h"
#include "qlhost/script/CommandRegistry.h"
#include "qlhost/console/Console.h"
#include "qlhost/console/OneLine.h"
#include "quillonui/plugin/IQLDiagnostics.h"

namespace {

// The shared failure text used when the session offers no diagnostics interface.
const char* const kNoDiagnostics = "the plug-in offers no diagnostics interface on the session";

InterfacePtr<IQLDiagnostics> Diagnostics() {
    return InterfacePtr<IQLDiagnostics>(GetExecutionContextSession(), UseDefaultIID());
}

// A whole decimal number (with an optional minus sign) that fits an int32.
bool ParseNumber(const std::string& text, int32& value) {
    // from_chars reads from data() to end and allows neither leading whitespace nor a plus sign. A
    // value beyond int32 sets errc::result_out_of_range and is refused.
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // stop == end rejects trailing text such as "12a". Empty text is refused explicitly.
    return !text.empty() && error == std::errc() && stop == end;
}

// The raw argument text is marked not translatable before it is passed to the plug-in.
PMString Literal(const std::string& text) {
    PMString s(text);
    s.SetTranslatable(false);
    return s;
}

// server projects: downloads the projects document.
CommandStatus ServerProjects(CommandContext& context, const CommandArgs&) {
    InterfacePtr<IQLDiagnostics> diagnostics = Diagnostics();
    if (!diagnostics) return context.Failed(kNoDiagnostics);
    int16 authenticated = 0;
    // The plug-in fills authenticated. Only the value 1 prints as "1", and any other value prints
    // "0".
    const bool16 replaced = diagnostics->DownloadProjects(authenticated);
    // For example: "projects: replaced=true authenticated=1".
    context.Out().Line(std::string("projects: replaced=") + (replaced ? "true" : "false") +
                       " authenticated=" + (authenticated == 1 ? "1" : "0"));
    return CommandStatus::kDone;
}

// server status PROJECT PAGES STATUS: changes the status of pages.
CommandStatus ServerStatus(CommandContext& context, const CommandArgs& args) {
    int32 project = 0;
    // PROJECT is parsed before diagnostics are looked up, so a bad number is reported as a bad
    // argument first.
    if (!ParseNumber(args[0], project)) return context.BadArgument("PROJECT takes a project's server id (a number)");
    InterfacePtr<IQLDiagnostics> diagnostics = Diagnostics();
    if (!diagnostics) return context.Failed(kNoDiagnostics);
    // PAGES and STATUS pass as text without checks. The call's result is not read, so the command
    // reports done once the call returns.
    diagnostics->ChangeStatus(project, Literal(args[1]), Literal(args[2]));
    return CommandStatus::kDone;
}

// server newproject GROUP PAGES NAME: creates a project.
CommandStatus ServerNewProject(CommandContext& context, const CommandArgs& args) {
    int32 group = 0;
    if (!ParseNumber(args[0], group)) return context.BadArgument("GROUP takes a project group's server id (a number)");
    InterfacePtr<IQLDiagnostics> diagnostics = Diagnostics();
    if (!diagnostics) return context.Failed(kNoDiagnostics);
    // The returned id is printed as it is, with no check for a failure value.
    const int32 id = diagnostics->CreateNewProject(group, Literal(args[1]), Literal(args[2]));
    context.Out().Line("new project: " + std::to_string(id));
    return CommandStatus::kDone;
}

// projects tree: the tree of the cached projects document.
CommandStatus ProjectsTree(CommandContext& context, const CommandArgs&) {
    InterfacePtr<IQLDiagnostics> diagnostics = Diagnostics();
    if (!diagnostics) return context.Failed(kNoDiagnostics);
    // An empty path, or one that is not a regular file, means there is no cached document. That is
    // reported as a normal outcome, not a failure.
    const PMString path = diagnostics->GetCachedProjectsPath();
    std::error_code ec;
    // The error_code overload keeps is_regular_file from throwing. Any filesystem error then
    // counts as no cached document.
    if (path.IsEmpty() || !std::filesystem::is_regular_file(path.GetUTF8String(), ec)) {
        context.Out().Line("projects: no cached projects document");
        return CommandStatus::kDone;
    }
    // Printed as it is made: the tree's text is never held whole.
    Console::Batch out(context.Out());
    // The callback captures out by reference, so the plug-in must not keep it past this call.
    diagnostics->WriteProjectTree(path, [&out](const std::string& line) { out.Add(line); });
    return CommandStatus::kDone;
}

}  // namespace

// status and newproject read args[0] through args[2] unchecked, so they are registered with the
// counts 3, 3.
void RegisterServerCommands(CommandRegistry& registry) {
    registry.Add({"server projects", "",
                  "Download the projects document with the stored settings; print whether it replaced the cached "
                  "one and whether the login was accepted.",
                  0, 0, ServerProjects});
    registry.Add({"server status", "PROJECT PAGES STATUS",
                  "Ask the server to give the pages PAGES of project PROJECT the status STATUS.", 3, 3,
                  ServerStatus});
    registry.Add({"server newproject", "GROUP PAGES NAME",
                  "Create the project NAME with the pages PAGES in group GROUP; print its id (-1 on failure).", 3, 3,
                  ServerNewProject});
    registry.Add({"projects tree", "", "Print the projects tree of the cached projects document (as xml tree does).",
                  0, 0, ProjectsTree});
}
