// The document file reader: any text is read or refused with a line number
// and a reason; what it reads is written back to a text that reads the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/app/DocumentFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DocumentFileFormat::Content content;
    int32 line = 0;
    std::string error;
    if (!DocumentFileFormat::Read(text, content, line, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string again = DocumentFileFormat::Write(content);
    DocumentFileFormat::Content content2;
    if (!DocumentFileFormat::Read(again, content2, line, error) || DocumentFileFormat::Write(content2) != again)
        std::abort();
    return 0;
}
