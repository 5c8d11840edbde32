#include "qlhost/HostOptions.h"

#include <getopt.h>

#include <string_view>

#include "store/api/QLSettingsPort.h"

namespace {

// What getopt_long answers for the options that have no one-letter form.
enum LongOnly : int { kPlugin = 256, kConfigDir, kPasswordStore, kVersion, kUi };

// getopt_long also takes any unambiguous abbreviation of these (--conf).
const option kLongOptions[] = {
    {"plugin", required_argument, nullptr, kPlugin},
    {"config-dir", required_argument, nullptr, kConfigDir},
    {"password-store", required_argument, nullptr, kPasswordStore},
    {"ui", optional_argument, nullptr, kUi},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// "-" first: the arguments come back in their order, SCRIPT as 1, so that
// options may stand before or after SCRIPT and the first error found is the
// first on the line; ":" next: a missing value comes back as ':' rather than
// as a message printed by getopt.
constexpr const char* kShortOptions = "-:he:";

std::string LongName(int value) {
    for (const option& o : kLongOptions)
        if (o.name && o.val == value) return std::string("--") + o.name;
    return {};
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The message for an argument getopt_long did not take.
std::string Refusal(int optionChar, std::string_view arg) {
    if (optionChar == 'h' || optionChar == kVersion) return "option " + LongName(optionChar) + " takes no value";
    if (optionChar != 0) return "unknown option -" + std::string(1, static_cast<char>(optionChar));
    const std::string_view name = arg.substr(2, arg.find('=') - 2);
    int matches = 0;
    for (const option& o : kLongOptions)
        if (o.name && std::string_view(o.name).starts_with(name)) ++matches;
    if (matches > 1) return "option --" + std::string(name) + " is ambiguous";
    return "unknown option " + std::string(arg);
}

}  // namespace

const char* HostOptions::Usage() {
    return "usage: qlhost [--plugin PATH] [--config-dir DIR] [--password-store auto|file] [--ui [PORT]]\n"
           "              [-e COMMAND]... [SCRIPT]\n"
           "Runs commands from SCRIPT (\"-\" for standard input), from the -e options, or,\n"
           "without either, from standard input (a prompt when it is a terminal).\n"
           "  -e COMMAND         run COMMAND (may be repeated; runs before SCRIPT)\n"
           "  --plugin PATH      load the plug-in library PATH instead of the one beside qlhost\n"
           "  --config-dir DIR   keep the settings in DIR instead of the user's config folder\n"
           "  --password-store auto|file\n"
           "                     keep passwords in the desktop keyring when one is reachable\n"
           "                     (auto, the default) or always in the settings file\n"
           "  --ui [PORT]        after the commands, serve the user interface as a web page on\n"
           "                     127.0.0.1:PORT (a free port without PORT or with 0) until quit;\n"
           "                     prints its address with its access token\n"
           "  -h, --help         print this help\n"
           "  --version          print the version\n";
}

bool HostOptions::Parse(int argc, const char* const* argv, HostOptions& options, std::string& error) {
    auto takeScript = [&](std::string_view arg) {
        if (!options.script.empty()) {
            error = "only one SCRIPT may be given";
            return false;
        }
        options.script = arg;
        if (options.script.empty()) {
            error = "the SCRIPT name is empty";
            return false;
        }
        return true;
    };

    // getopt_long keeps its place in globals: optind 0 starts a new parse.
    // In the in-order mode it only reads argv, never moves its elements.
    optind = 0;
    opterr = 0;
    char* const* args = const_cast<char* const*>(argv);
    for (int c; (c = getopt_long(argc, args, kShortOptions, kLongOptions, nullptr)) != -1;) {
        const std::string_view value = optarg ? optarg : "";
        switch (c) {
        case 1:
            if (!takeScript(value)) return false;
            break;
        case 'h':
            options.help = true;
            break;
        case kVersion:
            options.version = true;
            break;
        case 'e':
            options.commands.emplace_back(value);
            break;
        case kPasswordStore:
            if (value != "auto" && value != "file") {
                error = "option --password-store takes auto or file";
                return false;
            }
            options.keyringWhenReachable = value == "auto";
            break;
        case kUi: {
            // The port may follow as --ui=PORT or as the next argument when
            // that is a number (a script named by digits alone comes after
            // the port, or after "--").
            std::string_view port = value;
            if (!optarg && optind < argc && AllDigits(argv[optind])) port = argv[optind++];
            options.ui = true;
            int32 parsed = 0;
            if (!port.empty() && !(AllDigits(port) && QLSettingsPort::Parse(port, parsed))) {
                error = "option --ui takes a port from 0 to 65535";
                return false;
            }
            if (!port.empty()) options.uiPort = parsed;
            break;
        }
        case kPlugin:
        case kConfigDir:
            if (value.empty()) {
                error = "option " + LongName(c) + " needs a value";
                return false;
            }
            (c == kPlugin ? options.pluginPath : options.configDir) = value;
            break;
        case ':':
            if (optopt == 'e')
                error = "option -e needs a COMMAND";
            else if (optopt == kPasswordStore)
                error = "option --password-store takes auto or file";
            else
                error = "option " + LongName(optopt) + " needs a value";
            return false;
        default:
            error = Refusal(optopt, argv[optind - 1]);
            return false;
        }
    }
    // After "--" every argument is SCRIPT, even one that starts with "-".
    for (; optind < argc; ++optind)
        if (!takeScript(argv[optind])) return false;
    return true;
}
