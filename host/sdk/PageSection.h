#pragma once
// A section of a document's pages: from the page at `startPosition` (1 for
// the first page) up to the page before the next section's start. Its pages
// are numbered from `startNumber` in `style`; a page's plain name is its
// number alone ("7", "iv"), its prefixed name the section's prefix followed
// by the number ("A7", "Piv").
#include <string_view>

#include "host/sdk/PMString.h"

enum class PageNumberStyle { kArabic, kRomanLower };

struct PageSection {
    int32 startPosition = 1;
    PMString prefix;
    PageNumberStyle style = PageNumberStyle::kArabic;
    int32 startNumber = 1;

    // The largest start number a section takes.
    static constexpr int32 kMaxStartNumber = 99999;
    // The longest prefix, in bytes.
    static constexpr int32 kMaxPrefixLength = 32;

    // "arabic" or "roman".
    static const char* StyleName(PageNumberStyle style);
    // Reads "arabic" or "roman" (exactly, lower case); false for anything else.
    static bool StyleFromName(std::string_view name, PageNumberStyle& style);
    // `number` (at least 1) written in `style`: "12" or "xii".
    static PMString FormatNumber(PageNumberStyle style, int32 number);
    // Whether a prefix can be used: at most kMaxPrefixLength bytes, no blank
    // or control character, no "," or '"', and no "+" at the start (these
    // would clash with the page-range text). Empty is allowed.
    static bool IsValidPrefix(const PMString& prefix);

    friend bool operator==(const PageSection& a, const PageSection& b) {
        return a.startPosition == b.startPosition && a.prefix == b.prefix && a.style == b.style &&
               a.startNumber == b.startNumber;
    }
};
