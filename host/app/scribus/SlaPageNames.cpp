#include "host/app/scribus/SlaPageNames.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "host/sdk/UTF8Text.h"

namespace {

// Scribus's roman numerals: beyond 3999 lower-case letters stand for the
// thousands-times forms, and upper-case "M" goes before them for 4000 and 9000.
std::string Roman(int64 n) {
    static const std::pair<int64, const char*> kParts[] = {
        {1000000, "m"}, {900000, "cm"}, {500000, "d"}, {400000, "cd"}, {100000, "c"}, {90000, "xc"},
        {50000, "l"},   {40000, "xl"},  {10000, "x"},  {9000, "Mx"},   {5000, "v"},   {4000, "Mv"},
        {1000, "M"},    {900, "CM"},    {500, "D"},    {400, "CD"},    {100, "C"},    {90, "XC"},
        {50, "L"},      {40, "XL"},     {10, "X"},     {9, "IX"},      {5, "V"},      {4, "IV"},
        {1, "I"}};
    std::string out;
    for (const auto& [value, text] : kParts)
        while (n >= value && out.size() < 4096) {
            out += text;
            n -= value;
        }
    return out;
}

// Scribus's letter sequence: blocks of k letters, each the 26^k names of k
// letters followed again by the first 2 * 26^(k-1) of them (a..z, a, b;
// aa..zz, aa..bz; aaa..zzz, aaa..bzz; ...).
std::string Letters(int64 n) {
    int64 base = 1;
    int64 size = 28;
    int64 power = 26;  // 26^k
    int k = 1;
    while (n >= base + size && k < 12) {
        base += size;
        size *= 26;
        power *= 26;
        ++k;
    }
    int64 c = (n - base) % power;
    std::string out(static_cast<size_t>(k), 'a');
    for (int i = k - 1; i >= 0; --i) {
        out[static_cast<size_t>(i)] = static_cast<char>('a' + c % 26);
        c /= 26;
    }
    return out;
}

}  // namespace

SlaPageNames::Style SlaPageNames::StyleOf(const std::string& type) {
    if (type == "Type_I_II_III") return Style::kRomanUpper;
    if (type == "Type_i_ii_iii") return Style::kRomanLower;
    if (type == "Type_A_B_C") return Style::kLettersUpper;
    if (type == "Type_a_b_c") return Style::kLettersLower;
    if (type == "Type_None") return Style::kNone;
    return Style::kArabic;
}

std::string SlaPageNames::Format(Style style, int64 number) {
    switch (style) {
        case Style::kArabic: return number < 0 ? std::string() : std::to_string(number);
        case Style::kNone: return {};
        case Style::kRomanUpper:
        case Style::kRomanLower: {
            if (number < 1) return {};
            std::string r = Roman(number);
            if (style == Style::kRomanLower)
                std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
            return r;
        }
        case Style::kLettersUpper:
        case Style::kLettersLower: {
            if (number < 1) return {};
            std::string l = Letters(number);
            if (style == Style::kLettersUpper)
                std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return std::toupper(c); });
            return l;
        }
    }
    return {};
}

std::vector<int32> SlaPageNames::SectionOfPages(const SlaFile& file) {
    // The sections by key; a later section with the same key replaces the
    // earlier one, as in Scribus.
    std::map<int32, int32> byKey;
    for (size_t i = 0; i < file.sections.size(); ++i) byKey[file.sections[i].number] = static_cast<int32>(i);
    std::vector<int32> order;
    for (const auto& [key, index] : byKey) order.push_back(index);
    // Each section in that order takes the pages of its range that no
    // earlier one took. `next[p]` leads to the first page from p on that is
    // still free (path-halved), so every page is taken once and the work
    // stays linear in pages plus sections however the ranges overlap.
    const size_t count = static_cast<size_t>(file.pageCount);
    std::vector<int32> of(count, -1);
    std::vector<size_t> next(count + 1);
    for (size_t p = 0; p <= count; ++p) next[p] = p;
    const auto firstFree = [&next](size_t p) {
        while (next[p] != p) p = next[p] = next[next[p]];
        return p;
    };
    for (int32 j : order) {
        const auto& s = file.sections[static_cast<size_t>(j)];
        if (s.to < 0 || s.from >= file.pageCount || s.from > s.to) continue;
        const size_t last = static_cast<size_t>(std::min(s.to, file.pageCount - 1));
        for (size_t page = firstFree(static_cast<size_t>(std::max(s.from, 0))); page <= last;
             page = firstFree(page)) {
            of[page] = j;
            next[page] = page + 1;
        }
    }
    return of;
}

std::vector<std::string> SlaPageNames::Names(const SlaFile& file) {
    std::vector<std::string> names;
    if (file.sections.empty()) {
        // Scribus numbers a document without sections in arabic from FIRSTNUM.
        for (int32 page = 0; page < file.pageCount; ++page) {
            std::string name = Format(Style::kArabic, file.firstNumber + page);
            names.push_back(name.empty() ? "+" + std::to_string(page + 1) : name);
        }
        return names;
    }
    const std::vector<int32> of = SectionOfPages(file);
    for (int32 page = 0; page < file.pageCount; ++page) {
        std::string name;
        if (const int32 j = of[static_cast<size_t>(page)]; j >= 0) {
            const auto& s = file.sections[static_cast<size_t>(j)];
            const int64 number = s.reversed ? s.start + (s.to - page) : s.start + (page - s.from);
            if (s.active) name = Format(StyleOf(s.type), number);
            if (!name.empty() && s.fillChar != 0 && s.fieldWidth > 0) {
                size_t length = 0;
                for (size_t at = 0; at < name.size(); ++length) {
                    char32_t c = 0;
                    UTF8Text::Next(name, at, c);
                }
                std::string fill;
                UTF8Text::Append(fill, s.fillChar);  // nothing for a code point that has no UTF-8 form
                std::string padded;
                for (size_t i = length; i < static_cast<size_t>(s.fieldWidth); ++i) padded += fill;
                name = padded + name;
            }
        }
        names.push_back(name.empty() ? "+" + std::to_string(page + 1) : name);
    }
    return names;
}

std::vector<PageSection> SlaPageNames::Sections(const SlaFile& file) {
    std::vector<PageSection> sections;
    const std::vector<int32> of = SectionOfPages(file);
    for (int32 page = 0; page < file.pageCount; ++page) {
        const int32 j = of[static_cast<size_t>(page)];
        if (page > 0 && j == of[static_cast<size_t>(page - 1)]) continue;
        PageSection s;
        s.startPosition = page + 1;
        int64 number = file.firstNumber + page;
        if (j >= 0) {
            const auto& scribus = file.sections[static_cast<size_t>(j)];
            s.style = StyleOf(scribus.type) == Style::kRomanLower ? PageNumberStyle::kRomanLower : PageNumberStyle::kArabic;
            number = scribus.reversed ? scribus.start + (scribus.to - page) : scribus.start + (page - scribus.from);
        }
        s.startNumber = static_cast<int32>(std::clamp<int64>(number, 1, PageSection::kMaxStartNumber));
        sections.push_back(s);
    }
    return sections;
}
