#pragma once
// What the readers of a projects document share: the names of the root
// element's attributes they read, and how the document's numbers and texts
// read (attribute values in platform form, as XMLStringUtils::ToPlatform
// gives them).
#include <string>

#include <xercesc/util/XercesDefs.hpp>

#include "host/sdk/HostTypes.h"
#include "host/sdk/PMString.h"

namespace qlprojects {

inline constexpr XMLCh kAuthenticated[] = u"authenticated";
inline constexpr XMLCh kType[] = u"type";
inline constexpr XMLCh kCreateProjects[] = u"create_projects";
inline constexpr XMLCh kFileName[] = u"filename";
inline constexpr XMLCh kReplacePaths[] = u"replacepaths";

// A decimal number; an empty or non-numeric text reads as 0.
inline int32 ReadNumber(const std::string& platformText) {
    // ASCII is the same text in every platform encoding and in UTF-8: it
    // needs no conversion.
    for (const char c : platformText)
        if (static_cast<unsigned char>(c) >= 0x80)
            return PMString(platformText, PMString::kEncodingPlatform).GetAsNumber();
    return PMString(std::string_view(platformText)).GetAsNumber();
}

inline PMString PlatformText(const std::string& platformText) {
    return PMString(platformText, PMString::kEncodingPlatform);
}

}  // namespace qlprojects
