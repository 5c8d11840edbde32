// The quoting of texts in `dialog show`: what qlhost prints must read back
// as the text the widget holds.
#include <gtest/gtest.h>

#include "qlhost/console/OneLine.h"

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

// Everything qlhost prints passes TerminalSafe: no control character from a
// reply, a document or the settings reaches the terminal raw.
TEST(QuotedLineTest, TerminalSafeWritesOutControlCharacters) {
    const struct {
        const char* name;
        std::string text;
        std::string line;  // keepLineFeeds false
        std::string text2;  // keepLineFeeds true
    } cases[] = {
        {"plain and non-Latin", "Frühling 春", "Frühling 春", "Frühling 春"},
        {"tab stays", "a\tb", "a\tb", "a\tb"},
        {"line feed", "a\nb", "a\\nb", "a\nb"},
        {"carriage return", "a\rb", "a\\rb", "a\\rb"},
        {"terminal title sequence", "\x1b]0;owned\x07", "\\x1b]0;owned\\x07", "\\x1b]0;owned\\x07"},
        {"DEL and NUL", std::string("a\x7f\0b", 4), "a\\x7f\\x00b", "a\\x7f\\x00b"},
        {"C1 controls", "\u009b31m\u0085", "\\u009b31m\\u0085", "\\u009b31m\\u0085"},
        {"letters beside C1", "\u00a0\u00ff", "\u00a0\u00ff", "\u00a0\u00ff"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TerminalSafe(c.text, false), c.line) << c.name;
        EXPECT_EQ(TerminalSafe(c.text, true), c.text2) << c.name;
    }
}
