#pragma once
// The page names of a Scribus document as its user sees them, from its
// numbering sections, and the host sections that stand for them.
//
// A page belongs to the section with the lowest key (Number) whose page
// range holds it. Its number is Start plus its place in the section, or,
// in a reversed section, Start plus the count of section pages after it. The
// number is written in the section's type: arabic ("7"), roman upper or lower
// ("VII", "vii"; beyond 3999 Scribus's own forms such as "Mv"), letters upper
// or lower in Scribus's sequence (a..z, then a, b, then aa..zz, then aa..bz,
// then aaa...), or nothing ("Type_None"); other types are written in arabic.
// It is padded on the left with FillChar up to FieldWidth characters.
//
// Scribus has no section prefix: a page's prefixed and plain names are the
// same. A page that shows no number (no section holds it, its section is not
// active or has no numbering, or a number that cannot be written) is named
// "+N" by its position N, the form the page-range text reads as that page.
#include <string>
#include <vector>

#include "host/app/scribus/SlaFile.h"
#include "host/sdk/PageSection.h"

class SlaPageNames {
public:
    enum class Style { kArabic, kRomanUpper, kRomanLower, kLettersUpper, kLettersLower, kNone };

    static Style StyleOf(const std::string& type);
    // `number` written in `style`; "" when it has no form there (below 1 for
    // roman and letters, below 0 for arabic, or kNone).
    static std::string Format(Style style, int64 number);

    // The names of every page of `file`, in order.
    static std::vector<std::string> Names(const SlaFile& file);
    // The host sections: one from each page where the section that holds the
    // page changes, with no prefix, roman when the Scribus section is lower
    // roman, else arabic, and its first page's number (at least 1).
    static std::vector<PageSection> Sections(const SlaFile& file);

private:
    // The index into file.sections of the section that holds each page, -1
    // for none.
    static std::vector<int32> SectionOfPages(const SlaFile& file);
};
