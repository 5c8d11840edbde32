// The settings file reader: any text is read or refused with a reason, and
// what it reads is written back to a text that reads the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "store/QLSettingsFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    QLSettingsData settings;
    K2Vector<QLDocumentPathEntry> paths;
    std::string error;
    if (!QLSettingsFormat::Parse(text, settings, paths, error)) return 0;
    const std::string again = QLSettingsFormat::Format(settings, paths);
    QLSettingsData settings2;
    K2Vector<QLDocumentPathEntry> paths2;
    if (!QLSettingsFormat::Parse(again, settings2, paths2, error) || !(settings2 == settings) || !(paths2 == paths))
        std::abort();  // a file the store writes must read back as it was
    return 0;
}
