#include <cstdio>

#include "qlhost/HostOptions.h"
#include "qlhost/HostProgram.h"

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!HostOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "qlhost: %s (\"qlhost --help\" lists the options)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(HostOptions::Usage(), stdout);
        return 0;
    }
    if (options.version) return std::puts("qlhost " QL_VERSION) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
    return HostProgram::Run(options);
}
