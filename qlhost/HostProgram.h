#pragma once
// The headless host: makes the host application, registers the store, loads
// the plug-in once, shows alerts and progress on the console, and runs the
// commands the options name.
#include "qlhost/HostOptions.h"

class HostProgram {
public:
    // Answers the program's exit status: 0 when every command ran, 1 when
    // the plug-in (or a component a command needs) is missing, 2 on an
    // unknown command or bad arguments.
    static int Run(const HostOptions& options);

    // The plug-in library beside the running program.
    static std::string DefaultPlugInPath();
};
