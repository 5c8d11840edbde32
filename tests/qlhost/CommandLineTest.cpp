// Splitting command lines into words.
#include <gtest/gtest.h>

#include "qlhost/script/CommandLine.h"

namespace {

struct SplitCase {
    const char* line;
    std::vector<std::string> words;
};

TEST(CommandLineTest, SplitsIntoWords) {
    const SplitCase cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"# only a comment", {}},
        {"echo  a\tb ", {"echo", "a", "b"}},
        {R"(prefs set Password "")", {"prefs", "set", "Password", ""}},
        {R"(a "b c" d)", {"a", "b c", "d"}},
        {R"("x\"y" "x\\y" "x\ny")", {"x\"y", "x\\y", "x\\ny"}},
        {R"(back\slash)", {"back\\slash"}},
        {R"(ab"c d"e)", {"abc de"}},
        {R"(a#b c)", {"a"}},
        {R"("c#d" # rest)", {"c#d"}},
        {R"("ends in backslash\\")", {"ends in backslash\\"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> words = {"stale"};
        std::string error;
        ASSERT_TRUE(CommandLine::Split(c.line, words, error)) << error;
        EXPECT_EQ(words, c.words);
    }
}

TEST(CommandLineTest, UnterminatedQuoteIsAnError) {
    for (const char* line : {R"(echo "open)", R"(echo "escaped end\")", R"(echo """)", R"(outside\"quotes)"}) {
        SCOPED_TRACE(line);
        std::vector<std::string> words;
        std::string error;
        EXPECT_FALSE(CommandLine::Split(line, words, error));
        EXPECT_EQ(error, "unterminated double quote");
        EXPECT_TRUE(words.empty());
    }
}

}  // namespace
