// The quoting of texts in `dialog show`: what qlhost prints must read back
// as the text the widget holds.
#include <gtest/gtest.h>

#include "qlhost/OneLine.h"

TEST(QuotedLineTest, EscapesEachSpecialCharacterOnce) {
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain", "First Proof", "\"First Proof\""},
        {"line feed", "a\nb", "\"a\\nb\""},
        {"tab", "a\tb", "\"a\\tb\""},
        {"carriage return", "a\rb", "\"a\\rb\""},
        {"backslash", "C:\\dir", "\"C:\\\\dir\""},
        {"double quote", "say \"hi\"", "\"say \\\"hi\\\"\""},
        {"all together", "1\n2\t3\\4\"5", "\"1\\n2\\t3\\\\4\\\"5\""},
        {"backslash before n", "\\n", "\"\\\\n\""},
    };
    for (const auto& c : cases) EXPECT_EQ(QuotedLine(c.text), c.shown) << c.name;
}
