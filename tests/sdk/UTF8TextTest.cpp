// Strict UTF-8: only the shortest form of a Unicode scalar value is a
// character; each malformed byte is stepped over alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/sdk/PMString.h"
#include "host/sdk/UTF8Text.h"

namespace {

TEST(UTF8TextTest, ReadsWellFormedCharactersAndStepsOverEachMalformedByte) {
    const struct {
        const char* name;
        std::string text;
        std::vector<long> read;  // the code points read, -1 for a malformed byte
    } cases[] = {
        {"ASCII and NUL", std::string("a\0b", 3), {'a', 0, 'b'}},
        {"two to four bytes", "\xC3\xBC\xE5\x86\x99\xF0\x9F\x98\x80", {0xFC, 0x5199, 0x1F600}},
        {"overlong slash", "\xC0\xAF", {-1, -1}},
        {"overlong three-byte", "\xE0\x80\xAF", {-1, -1, -1}},
        {"surrogate", "\xED\xA0\x80", {-1, -1, -1}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {-1, -1, -1, -1}},
        {"cut short", "\xE5\x86", {-1, -1}},
        {"stray continuation", "\x80z", {-1, 'z'}},
        {"lead before ASCII", "\xC3z", {-1, 'z'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<long> read;
        // The loop has no step of its own: it relies on Next moving at past what it read, one byte
        // at a time for malformed input, or it would never end.
        for (size_t at = 0; at < c.text.size();) {
            char32_t cp = 0;
            // Each call adds one entry, either the code point or -1. For example "\xE0\x80\xAF" is
            // an overlong form, so it gives three -1 entries, not one.
            read.push_back(UTF8Text::Next(c.text, at, cp) ? static_cast<long>(cp) : -1);
        }
        EXPECT_EQ(read, c.read);
        // The text counts as valid only when no entry is -1, so IsValid must agree with a full
        // walk through Next.
        const bool valid = std::find(c.read.begin(), c.read.end(), -1) == c.read.end();
        EXPECT_EQ(UTF8Text::IsValid(c.text), valid);
        // CharCount treats each malformed byte as one character, so "\xE5\x86" counts as 2, the
        // same as its number of entries.
        EXPECT_EQ(PMString(c.text).CharCount(), static_cast<int32>(c.read.size()));
    }
}

TEST(UTF8TextTest, AppendsScalarValuesOnly) {
    std::string out;
    EXPECT_TRUE(UTF8Text::Append(out, 0x41));
    EXPECT_TRUE(UTF8Text::Append(out, 0xFC));
    EXPECT_TRUE(UTF8Text::Append(out, 0x1F600));
    // A surrogate and any value above U+10FFFF are refused, and the final check shows that a
    // refused Append leaves out as it was.
    EXPECT_FALSE(UTF8Text::Append(out, 0xD800));
    EXPECT_FALSE(UTF8Text::Append(out, 0x110000));
    EXPECT_EQ(out, "A\xC3\xBC\xF0\x9F\x98\x80");
}

}  // namespace
