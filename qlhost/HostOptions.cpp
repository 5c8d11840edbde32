#include "qlhost/HostOptions.h"

#include <string_view>

namespace {

// Reads "--name VALUE" or "--name=VALUE" at argv[i]; answers false when argv[i] is another option.
bool LongOption(std::string_view name, int argc, const char* const* argv, int& i, std::string& value, bool& missing) {
    const std::string_view arg = argv[i];
    if (arg == name) {
        if (i + 1 >= argc) {
            missing = true;
            return true;
        }
        value = argv[++i];
        return true;
    }
    if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
        value = std::string(arg.substr(name.size() + 1));
        return true;
    }
    return false;
}

}  // namespace

const char* HostOptions::Usage() {
    return "usage: qlhost [--plugin PATH] [--config-dir DIR] [--password-store auto|file] [-e COMMAND]... [SCRIPT]\n"
           "Runs commands from SCRIPT (\"-\" for standard input), from the -e options, or,\n"
           "without either, from standard input (a prompt when it is a terminal).\n"
           "  -e COMMAND         run COMMAND (may be repeated; runs before SCRIPT)\n"
           "  --plugin PATH      load the plug-in library PATH instead of the one beside qlhost\n"
           "  --config-dir DIR   keep the settings in DIR instead of the user's config folder\n"
           "  --password-store auto|file\n"
           "                     keep passwords in the desktop keyring when one is reachable\n"
           "                     (auto, the default) or always in the settings file\n"
           "  -h, --help         print this help\n"
           "  --version          print the version\n";
}

bool HostOptions::Parse(int argc, const char* const* argv, HostOptions& options, std::string& error) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        bool missing = false;
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            if (!options.script.empty()) {
                error = "only one SCRIPT may be given";
                return false;
            }
            options.script = arg;
            if (options.script.empty()) {
                error = "the SCRIPT name is empty";
                return false;
            }
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "-e") {
            if (i + 1 >= argc) {
                error = "option -e needs a COMMAND";
                return false;
            }
            options.commands.emplace_back(argv[++i]);
        } else if (arg.starts_with("-e")) {
            options.commands.emplace_back(arg.substr(2));
        } else if (std::string value; LongOption("--password-store", argc, argv, i, value, missing)) {
            if (missing || (value != "auto" && value != "file")) {
                error = "option --password-store takes auto or file";
                return false;
            }
            options.keyringWhenReachable = value == "auto";
        } else if (std::string value; LongOption("--plugin", argc, argv, i, value, missing) ||
                                      LongOption("--config-dir", argc, argv, i, value, missing)) {
            if (missing || value.empty()) {
                error = "option " + std::string(arg.substr(0, arg.find('='))) + " needs a value";
                return false;
            }
            (arg.starts_with("--plugin") ? options.pluginPath : options.configDir) = value;
        } else {
            error = "unknown option " + std::string(arg);
            return false;
        }
    }
    return true;
}
