#include "quillonui/common/QLTextUtils.h"

#include "host/sdk/PlatformEncoding.h"

std::string QLTextUtils::GetSystemEncodedString(std::string_view utf8) { return PlatformEncoding::FromUTF8(utf8); }

std::string QLTextUtils::PMStringToUTF8(const PMString& text) { return text.GetUTF8String(); }

std::string QLTextUtils::GetXercesCompatibleString(const PMString& text) { return text.GetUTF8String(); }

PMString QLTextUtils::Literal(PMString text) {
    text.SetTranslatable(false);
    return text;
}
