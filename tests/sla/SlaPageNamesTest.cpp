// Page names of Scribus documents, checked against what Scribus 1.5.8 drew
// for a page-number field (tests/sla/truth/README.md says how the table was
// made).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/app/scribus/SlaPageNames.h"

namespace {

using Style = SlaPageNames::Style;

// from and to are zero-based page indexes, both inclusive, so 0..11 covers a 12-page file; fill 0
// and width 0 mean no padding. number is the section's key, and a later section with the same key
// replaces an earlier one.
SlaFile::Section Sec(int32 number, int32 from, int32 to, const char* type, int64 start, bool reversed = false,
                     char32_t fill = 0, int32 width = 0) {
    SlaFile::Section s;
    s.number = number;
    s.from = from;
    s.to = to;
    s.type = type;
    s.start = start;
    s.reversed = reversed;
    s.fillChar = fill;
    s.fieldWidth = width;
    return s;
}

// Splits at every '|' and keeps empty pieces: "a||b" gives a, an empty string and b; text without
// a bar gives one element.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (true) {
        const size_t bar = text.find('|', at);
        out.push_back(text.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
        if (bar == std::string::npos) return out;
        at = bar + 1;
    }
}

TEST(SlaPageNames, SingleNumbersAsScribusWritesThem) {
    struct Case {
        Style style;
        int64 number;
        const char* name;
    };
    const Case cases[] = {
        // Letters: a..z, then a and b again, then two letters, which also
        // run on after zz with aa..bz, and so on for three and four letters.
        {Style::kLettersLower, 1, "a"},      {Style::kLettersLower, 26, "z"},      {Style::kLettersLower, 27, "a"},
        {Style::kLettersLower, 28, "b"},     {Style::kLettersLower, 29, "aa"},     {Style::kLettersLower, 54, "az"},
        {Style::kLettersLower, 55, "ba"},    {Style::kLettersLower, 100, "ct"},    {Style::kLettersLower, 676, "yx"},
        {Style::kLettersLower, 704, "zz"},   {Style::kLettersLower, 705, "aa"},    {Style::kLettersLower, 731, "ba"},
        {Style::kLettersLower, 733, "bc"},   {Style::kLettersLower, 1000, "ajj"},  {Style::kLettersLower, 18277, "zxw"},
        {Style::kLettersLower, 18281, "zya"}, {Style::kLettersLower, 18300, "zyt"}, {Style::kLettersLower, 20000, "aamd"},
        {Style::kLettersLower, 475253, "zxxw"}, {Style::kLettersLower, 475282, "zxyz"},
        {Style::kLettersUpper, 27, "A"},     {Style::kLettersUpper, 29, "AA"},     {Style::kLettersUpper, 53, "AY"},
        {Style::kLettersUpper, 705, "AA"},   {Style::kLettersUpper, 50, "AV"},
        // Roman: lower-case letters for the large forms, "M" before v and x.
        {Style::kRomanUpper, 3999, "MMMCMXCIX"}, {Style::kRomanUpper, 4000, "Mv"},   {Style::kRomanUpper, 4999, "MvCMXCIX"},
        {Style::kRomanUpper, 5000, "v"},      {Style::kRomanUpper, 8999, "vMMMCMXCIX"}, {Style::kRomanUpper, 9000, "Mx"},
        {Style::kRomanUpper, 10001, "xI"},    {Style::kRomanUpper, 39999, "xxxMxCMXCIX"}, {Style::kRomanUpper, 40000, "xl"},
        {Style::kRomanUpper, 89999, "lxxxMxCMXCIX"}, {Style::kRomanUpper, 99999, "xcMxCMXCIX"},
        {Style::kRomanUpper, 400000, "cd"},  {Style::kRomanUpper, 900000, "cm"},   {Style::kRomanUpper, 1000001, "mI"},
        {Style::kRomanUpper, 2000000, "mm"}, {Style::kRomanLower, 4000, "mv"},     {Style::kRomanLower, 9000, "mx"},
        {Style::kRomanLower, 45, "xlv"},     {Style::kRomanUpper, 12, "XII"},
        {Style::kArabic, 0, "0"},            {Style::kArabic, 1006, "1006"},
    };
    // The style is printed as its int value on failure so the message names the enum case.
    for (const auto& c : cases)
        EXPECT_EQ(SlaPageNames::Format(c.style, c.number), c.name) << static_cast<int>(c.style) << " " << c.number;
}

TEST(SlaPageNames, DocumentsAsScribusNumbersThem) {
    struct Case {
        const char* what;
        std::vector<SlaFile::Section> sections;
        const char* names;  // 12 pages, "|" between
    };
    const std::vector<Case> cases = {
        {"roman then arabic", {Sec(0, 0, 3, "Type_i_ii_iii", 1), Sec(1, 4, 11, "Type_1_2_3", 1)}, "i|ii|iii|iv|1|2|3|4|5|6|7|8"},
        {"upper roman", {Sec(0, 0, 11, "Type_I_II_III", 1)}, "I|II|III|IV|V|VI|VII|VIII|IX|X|XI|XII"},
        {"letters past z", {Sec(0, 0, 11, "Type_a_b_c", 20)}, "t|u|v|w|x|y|z|a|b|aa|ab|ac"},
        {"upper letters", {Sec(0, 0, 11, "Type_A_B_C", 50)}, "AV|AW|AX|AY|AZ|BA|BB|BC|BD|BE|BF|BG"},
        {"letters past zz", {Sec(0, 0, 11, "Type_a_b_c", 700)}, "zv|zw|zx|zy|zz|aa|ab|ac|ad|ae|af|ag"},
        {"zero padding", {Sec(0, 0, 11, "Type_1_2_3", 8, false, '0', 3)}, "008|009|010|011|012|013|014|015|016|017|018|019"},
        {"padding never cuts", {Sec(0, 0, 11, "Type_1_2_3", 995, false, '0', 2)},
         "995|996|997|998|999|1000|1001|1002|1003|1004|1005|1006"},
        {"padding per section",
         {Sec(0, 0, 5, "Type_i_ii_iii", 1, false, '*', 4), Sec(1, 6, 11, "Type_A_B_C", 1, false, '0', 2)},
         "***i|**ii|*iii|**iv|***v|**vi|0A|0B|0C|0D|0E|0F"},
        {"reversed", {Sec(0, 0, 5, "Type_1_2_3", 1, true), Sec(1, 6, 11, "Type_i_ii_iii", 3, true)},
         "6|5|4|3|2|1|viii|vii|vi|v|iv|iii"},
        {"reversed and padded", {Sec(0, 0, 11, "Type_a_b_c", 1, true, '0', 3)}, "00l|00k|00j|00i|00h|00g|00f|00e|00d|00c|00b|00a"},
        {"figure-space padding",
         {Sec(0, 0, 5, "Type_1_2_3", 7, false, 0x2007, 3), Sec(1, 6, 11, "Type_I_II_III", 1, true, ' ', 5)},
         "\u2007\u20077|\u2007\u20078|\u2007\u20079|\u200710|\u200711|\u200712|   VI|    V|   IV|  III|   II|    I"},
        {"start 0", {Sec(0, 0, 11, "Type_1_2_3", 0)}, "0|1|2|3|4|5|6|7|8|9|10|11"},
        // Pages without a number are named by their position.
        {"no numbering", {Sec(0, 0, 5, "Type_None", 1), Sec(1, 6, 11, "Type_1_2_3", 1)}, "+1|+2|+3|+4|+5|+6|1|2|3|4|5|6"},
        {"pages no section holds", {Sec(0, 0, 3, "Type_1_2_3", 5), Sec(1, 6, 11, "Type_a_b_c", 1)}, "5|6|7|8|+5|+6|a|b|c|d|e|f"},
        {"three sections", {Sec(0, 0, 1, "Type_A_B_C", 1), Sec(1, 2, 7, "Type_1_2_3", 1), Sec(2, 8, 11, "Type_1_2_3", 1)},
         "A|B|1|2|3|4|5|6|1|2|3|4"},
        // A later section with the same key replaces the earlier one.
        {"same key", {Sec(0, 0, 3, "Type_i_ii_iii", 1), Sec(0, 4, 11, "Type_1_2_3", 1)}, "+1|+2|+3|+4|1|2|3|4|5|6|7|8"},
    };
    // Each case gets a fresh 12-page file, and a failure names the case.
    for (const auto& c : cases) {
        SlaFile file;
        file.pageCount = 12;
        file.sections = c.sections;
        EXPECT_EQ(SlaPageNames::Names(file), Split(c.names)) << c.what;
    }
}

TEST(SlaPageNames, HostSectionsFollowTheRunsOfScribusSections) {
    SlaFile file;
    file.pageCount = 12;
    // Sections 0..3 and 6..11 leave pages 4 and 5 uncovered, which become a host section of their
    // own.
    file.sections = {Sec(0, 0, 3, "Type_i_ii_iii", 1), Sec(1, 6, 11, "Type_a_b_c", 3)};
    const auto sections = SlaPageNames::Sections(file);
    ASSERT_EQ(sections.size(), 3u);
    // The first field is the one-based first page: indexes 0, 4 and 6 become 1, 5 and 7.
    EXPECT_EQ(sections[0], (PageSection{1, PMString(), PageNumberStyle::kRomanLower, 1}));
    EXPECT_EQ(sections[1], (PageSection{5, PMString(), PageNumberStyle::kArabic, 5}));  // no section: the page's position
    // The Scribus section starts at 3, so the host section starts at 3 too.
    EXPECT_EQ(sections[2], (PageSection{7, PMString(), PageNumberStyle::kArabic, 3}));

    // With no sections at all, names count on from firstNumber: 7, 8, 9.
    SlaFile plain;
    plain.pageCount = 3;
    plain.firstNumber = 7;
    EXPECT_EQ(SlaPageNames::Names(plain), (std::vector<std::string>{"7", "8", "9"}));
}

}  // namespace
