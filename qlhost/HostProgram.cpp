#include "qlhost/HostProgram.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "host/app/HostApplication.h"
#include "host/app/HostUI.h"
#include "qlhost/console/AlertPrinter.h"
#include "qlhost/commands/CommandAreas.h"
#include "qlhost/script/CommandContext.h"
#include "qlhost/script/CommandLine.h"
#include "qlhost/script/CommandRegistry.h"
#include "qlhost/console/Console.h"
#include "qlhost/console/EditLineReader.h"
#include "qlhost/console/MenuPrinter.h"
#include "qlhost/console/OneLine.h"
#include "qlhost/console/ProgressPrinter.h"
#include "qlhost/PasswordStore.h"
#include "qlhost/console/SaveChooserPrompt.h"
#include "qlhost/script/ScriptRunner.h"
#include "qlhost/console/SendEventPrinter.h"
#include "qlhost/console/StreamLineReader.h"
#include "qlhost/console/URLPrinter.h"
#include "qlhost/ui/UiAddressFile.h"
#include "qlhost/ui/UiEventLog.h"
#include "qlhost/ui/UiLoop.h"
#include "qlhost/ui/UiQuestion.h"
#include "qlhost/ui/UiServer.h"
#include "store/QLStore.h"

namespace {

// Installs the console's alert and progress sinks for the life of the host.
class SinkScope {
public:
    SinkScope(AlertPrinter& alerts, ProgressPrinter& progress)
        : alerts_(SetAlertSink(&alerts)), progress_(SetProgressSink(&progress)) {}
    ~SinkScope() {
        SetAlertSink(alerts_);
        SetProgressSink(progress_);
    }
    SinkScope(const SinkScope&) = delete;
    SinkScope& operator=(const SinkScope&) = delete;

private:
    IAlertSink* alerts_;
    IProgressSink* progress_;
};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Asks the user at the terminal which button answers a modal alert: its
// text (case aside), or an empty line for the default.
int16 AskUser(Console& console, const AlertRequest& r) {
    std::string choices;
    for (const PMString& b : r.buttons) {
        if (b.IsEmpty()) continue;
        if (!choices.empty()) choices += '|';
        choices += OneLine(b.GetUTF8String());
    }
    for (;;) {
        std::string answer;
        if (!EditLineReader::Ask("answer [" + choices + "]: ", answer)) return 0;
        const auto first = answer.find_first_not_of(" \t");
        if (first == std::string::npos) return 0;
        answer = answer.substr(first, answer.find_last_not_of(" \t") - first + 1);
        if (const int16 b = AlertPrinter::ButtonWithText(r, answer)) return b;
        for (int16 i = 0; i < 3; ++i)
            if (!r.buttons[i].IsEmpty() && Lower(r.buttons[i].GetUTF8String()) == Lower(answer))
                return static_cast<int16>(i + 1);
        console.Error("no button \"" + answer + "\"; type a button's text, or nothing for the default");
    }
}

// Whether a line typed at the prompt may go into the history: not when its
// command says the line holds a secret.
bool KeepInHistory(const CommandRegistry& registry, const std::string& line) {
    std::vector<std::string> words;
    std::string error;
    if (!CommandLine::Split(line, words, error)) return true;
    size_t nameWords = 0;
    const Command* command = registry.Find(words, nameWords);
    if (!command || !command->holdsSecret) return true;
    const CommandArgs args(words.begin() + static_cast<std::ptrdiff_t>(nameWords), words.end());
    const int count = static_cast<int>(args.size());
    if (count < command->minArgs || (command->maxArgs != Command::kAnyCount && count > command->maxArgs)) return true;
    return !command->holdsSecret(args);
}

CommandStatus RunCommands(const HostOptions& options, const CommandRegistry& registry, ScriptRunner& runner,
                          Console& console) {
    // The script is opened before the -e commands run: a script that cannot
    // be read is a bad argument, reported before any command has an effect.
    std::ifstream script;
    if (!options.script.empty() && options.script != "-") {
        // A folder opens as a stream but gives no lines: refuse it by name.
        std::error_code ec;
        if (std::filesystem::is_directory(options.script, ec)) {
            console.Error("cannot read the script " + options.script + ": it is a folder");
            return CommandStatus::kBadArgument;
        }
        errno = 0;
        script.open(options.script);
        if (!script) {
            const int error = errno;
            console.Error("cannot read the script " + options.script +
                          (error != 0 ? ": " + std::string(std::strerror(error)) : std::string()));
            return CommandStatus::kBadArgument;
        }
    }
    int n = 0;
    for (const std::string& line : options.commands) {
        const CommandStatus status = runner.RunLine(line, "-e " + std::to_string(++n));
        if (status != CommandStatus::kDone) return status;
    }
    if (script.is_open()) {
        StreamLineReader reader(script, options.script);
        return runner.Run(reader, false);
    }
    if ((!options.commands.empty() || options.ui) && options.script.empty()) return CommandStatus::kDone;
    if (isatty(STDIN_FILENO)) {
        // Said once, where a person reads it; scripts ask with "prefs".
        if (const std::string where = DescribePasswordStore(); !where.empty())
            console.Line("qlhost: passwords are kept in " + where);
        std::vector<std::string> names;
        for (const Command* c : registry.List()) names.push_back(c->name);
        EditLineReader reader("qlhost> ", std::move(names),
                              [&registry](const std::string& line) { return KeepInHistory(registry, line); });
        const CommandStatus status = runner.Run(reader, true);
        if (status != CommandStatus::kQuit) console.Text("\n");  // end the prompt's line after end of input
        return CommandStatus::kDone;
    }
    StreamLineReader reader(std::cin, "stdin");
    return runner.Run(reader, false);
}

// Serves the user interface as a web page until the page quits or a signal
// comes (qlhost --ui).
CommandStatus ServePage(const HostOptions& options, ScriptRunner& runner, Console& console, AlertPrinter& alerts,
                        const MenuPrinter& menus, UiEventLog& events) {
    UiServer server;
    std::string error;
    if (!server.Start(options.uiPort, error)) {
        console.Error(error);
        return CommandStatus::kFailed;
    }
    UiQuestion questions;
    UiLoop loop(server, runner, events, questions, menus);
    alerts.SetObserver([&events](const AlertRequest& r) {
        static const char* const kKinds[] = {"warning", "error", "information", "modal"};
        const int kind = static_cast<int>(r.kind);
        events.Add("alert", kind >= 0 && kind < 4 ? kKinds[kind] : "unknown", r.message.GetUTF8String());
    });
    alerts.SetChooser([&loop](const AlertRequest& r) { return loop.Ask(r, r.message.GetUTF8String()); });
    // Other programs (the Scribus script) find the page through this file.
    UiAddressFile addressFile;
    // The address is printed once the loop's signal handlers are in place,
    // so that a SIGTERM sent on reading it ends the loop as it should.
    loop.Run([&] {
        console.Line("ui: " + server.Address());
        if (!addressFile.Write(UiAddressFile::DefaultPath(), server.Port(), server.Token(), error))
            console.Error("qlhost: the page's address is not kept for other programs: " + error);
    });
    addressFile.Remove();
    alerts.SetChooser({});
    alerts.SetObserver({});
    server.Stop();
    return CommandStatus::kDone;
}

}  // namespace

std::string HostProgram::DefaultPlugInPath() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return QL_PLUGIN_FILE_NAME;
    return (self.parent_path() / QL_PLUGIN_FILE_NAME).string();
}

int HostProgram::Run(const HostOptions& options) {
    Console console(std::cout, std::cerr);
    AlertPrinter alerts(console);
    ProgressPrinter progress(console);
    SinkScope sinks(alerts, progress);

    // The store's classes must be in place before the host makes its
    // workspace: a boss takes the interfaces its class has when it is made.
    if (!options.configDir.empty()) {
        std::error_code ec;
        const std::filesystem::path dir = std::filesystem::absolute(options.configDir, ec);
        QLStore::SetStorageFile(((ec ? std::filesystem::path(options.configDir) : dir) / "settings").string());
    }
    QLStore::SetPasswordStorage(options.keyringWhenReachable ? QLStore::PasswordStorage::kKeyringWhenReachable
                                                             : QLStore::PasswordStorage::kSettingsFile);
    QLStore::Register();
    HostApplication host;
    std::string error;
    const std::string plugin = options.pluginPath.empty() ? DefaultPlugInPath() : options.pluginPath;
    if (!host.LoadPlugIn(plugin, error)) {
        console.Error(error);
        return 1;
    }
    // The user interface comes up once the plug-in has loaded and goes
    // before the host application; menus and save-file choosers show on the
    // console.
    MenuPrinter menus(console);
    URLPrinter urls(console);
    IURLSink* previousURLs = SetURLSink(&urls);
    SaveChooserPrompt saveChooser(console, isatty(STDIN_FILENO) != 0);
    HostUI ui;
    ui.SetMenuSink(&menus);
    // The plug-ins' start-up services run once every plug-in has loaded.
    host.Startup();

    CommandRegistry registry;
    RegisterAllCommands(registry);
    CommandContext context(console, alerts, progress, registry);
    context.SetURLPrinter(&urls);
    ScriptRunner runner(registry, context);
    runner.SetAfterCommand([&console] { SendEventPrinter::Print(console); });
    // The page shows what qlhost prints, from the first command on.
    UiEventLog events;
    if (options.ui)
        console.SetObserver([&events](bool isError, std::string_view line) {
            events.Add(isError ? "error" : "out", std::string(), std::string(line));
        });
    if (isatty(STDIN_FILENO) && !options.ui)
        alerts.SetChooser([&console](const AlertRequest& r) { return AskUser(console, r); });
    CommandStatus status = RunCommands(options, registry, runner, console);
    alerts.SetChooser({});
    if (options.ui && status == CommandStatus::kDone) status = ServePage(options, runner, console, alerts, menus, events);
    console.SetObserver({});
    SetURLSink(previousURLs);
    // A run whose output could not all be written (a full disk, a closed
    // pipe's reader gone) has failed even when every command ran.
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        console.Error("write error on standard output");
        return status == CommandStatus::kDone || status == CommandStatus::kQuit ? 1 : ExitStatusFor(status);
    }
    return ExitStatusFor(status);
}
