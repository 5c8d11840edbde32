/*
 * Converts page-number styles to and from their names, writes numbers in a style and checks
 * section prefixes.
 */
#include "host/sdk/PageSection.h"

const char* PageSection::StyleName(PageNumberStyle style) {
    return style == PageNumberStyle::kRomanLower ? "roman" : "arabic";
}

bool PageSection::StyleFromName(std::string_view name, PageNumberStyle& style) {
    if (name == "arabic") style = PageNumberStyle::kArabic;
    else if (name == "roman") style = PageNumberStyle::kRomanLower;
    else return false;
    return true;
}

PMString PageSection::FormatNumber(PageNumberStyle style, int32 number) {
    std::string out;
    // Numbers below 1 have no Roman form and are written in Arabic even in Roman style: 0 gives
    // "0", -3 gives "-3".
    if (style == PageNumberStyle::kArabic || number < 1) {
        out = std::to_string(number);
    } else {
        static constexpr struct { int32 value; const char* text; } kRoman[] = {
            {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
            {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
        // Greedy subtraction from the largest value: 1994 takes m, cm, xc, iv and gives "mcmxciv".
        for (const auto& r : kRoman)
            for (; number >= r.value; number -= r.value) out += r.text;
    }
    PMString s(out);
    // A page number is never a string-table key, so it is shown exactly as written.
    s.SetTranslatable(false);
    return s;
}

bool PageSection::IsValidPrefix(const PMString& prefix) {
    const std::string& p = prefix.GetUTF8String();
    if (p.size() > static_cast<size_t>(kMaxPrefixLength)) return false;
    if (!p.empty() && p[0] == '+') return false;
    for (unsigned char c : p)
        if (c <= 0x20 || c == 0x7F || c == ',' || c == '"') return false;
    return true;
}
