#pragma once
// Shared by the fuzz targets: a sink that swallows the alerts the code under
// test shows (a fuzzer feeds it faulty input all the time), and a scratch
// file for readers that take a path.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "host/sdk/CAlert.h"

namespace qlfuzz {

class SilentAlerts : public IAlertSink {
public:
    int16 ShowAlert(const AlertRequest&) override { return 1; }
};

// Installs the silent sink once.
inline void SilenceAlerts() {
    static SilentAlerts sink;
    static const bool installed = (SetAlertSink(&sink), true);
    (void)installed;
}

// Writes the input to a file of this process in the temporary folder and
// answers its path.
inline const std::string& ScratchFile(const uint8_t* data, size_t size, const char* suffix) {
    static const std::string path = [&] {
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp && *tmp ? tmp : "/tmp") + "/qlfuzz-" + std::to_string(::getpid()) + suffix;
    }();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}

}  // namespace qlfuzz
