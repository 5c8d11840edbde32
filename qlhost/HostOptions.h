#pragma once
// The host program's command-line options.
#include <string>
#include <vector>

struct HostOptions {
    std::vector<std::string> commands;  // -e COMMAND, in order
    std::string script;                 // SCRIPT; "-" is standard input; empty: none
    std::string pluginPath;             // --plugin PATH; empty: beside the program
    std::string configDir;              // --config-dir DIR; empty: the store's default
    // --password-store auto|file: passwords in the desktop keyring when one
    // is reachable (auto, the default), or always in the settings file.
    bool keyringWhenReachable = true;
    // --ui [PORT]: serve the user interface as a local web page once the
    // commands have run; PORT 0 (or none) is a free port.
    bool ui = false;
    int uiPort = 0;
    bool help = false;                  // -h, --help
    bool version = false;               // --version

    // Reads the options of argv[1..argc-1]; false with a message in `error`.
    // Through getopt_long, whose state is global: one parse at a time.
    static bool Parse(int argc, const char* const* argv, HostOptions& options, std::string& error);
    static const char* Usage();
};
