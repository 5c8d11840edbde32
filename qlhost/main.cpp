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
    if (options.help || options.version) {
        // The text is all these print: a write that fails (a full disk, a
        // closed pipe) must not end with status 0.
        if (options.help) std::fputs(HostOptions::Usage(), stdout);
        else std::puts("qlhost " QL_VERSION);
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fputs("qlhost: write error on standard output\n", stderr);
            return 1;
        }
        return 0;
    }
    return HostProgram::Run(options);
}
