// The file name template: any template text and segment values compose a
// name without a forbidden character.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "quillonui/send/QLFileNameTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input is the template, then after the first NUL the value every
    // placeholder takes.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string templateText(input.substr(0, nul));
    const std::string value(nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1));
    QLFileNameTemplate::Values values;
    values.userName = PMString(value);
    values.statusText = PMString(value);
    values.statusPosition = value.empty() ? -1 : 0;
    const PMString composed = QLFileNameTemplate::Compose(PMString(templateText), [&](const std::string& segment) {
        if (segment == "page_number" || segment == "user_input") return PMString(value);
        return QLFileNameTemplate::CommonValue(segment, values).value_or(PMString());
    });
    const std::string name = composed.GetUTF8String();
    if (name.find_first_of(QLFileNameTemplate::kForbiddenCharacters) != std::string::npos) std::abort();
    (void)QLFileNameTemplate::DocumentBaseName(PMString(templateText));
    return 0;
}
