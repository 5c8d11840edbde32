/*
 * Converts text between PMString, UTF-8 and the platform encoding; both PMString conversions yield
 * the same UTF-8 bytes.
 */
#include "quillonui/QLPanelUtils.h"

#include "host/sdk/PlatformEncoding.h"

std::string QLPanelUtils::GetSystemEncodedString(std::string_view utf8) { return PlatformEncoding::FromUTF8(utf8); }

std::string QLPanelUtils::PMStringToUTF8(const PMString& text) { return text.GetUTF8String(); }

std::string QLPanelUtils::GetXercesCompatibleString(const PMString& text) { return text.GetUTF8String(); }
