// The Scribus document reader: any text is read or refused with a reason;
// what it reads has offsets inside the text, names for every page, and
// attribute values that encode and decode back to themselves.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/app/scribus/SlaFile.h"
#include "host/app/scribus/SlaPageNames.h"
#include "host/app/scribus/SlaXmlScanner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)SlaFile::LooksLikeSla(text);
    SlaFile file;
    std::string error;
    if (!SlaFile::Parse(text, file, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (SlaPageNames::Names(file).size() != static_cast<size_t>(file.pageCount)) std::abort();
    (void)SlaPageNames::Sections(file);
    for (const auto& image : file.images) {
        if (image.valueBegin > image.valueEnd || image.valueEnd > text.size()) std::abort();
        std::string raw, back;
        if (SlaXmlScanner::Encode(image.path, raw) && (!SlaXmlScanner::Decode(raw, back, error) || back != image.path))
            std::abort();
    }
    for (const auto& a : file.itemAttributes)
        if (a.begin > a.end || a.end > text.size() || (a.hasValue && a.valueEnd > text.size())) std::abort();
    return 0;
}
