// The command table's look-up: the command whose name is the longest run of
// leading words of a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qlhost/script/CommandRegistry.h"

namespace {

TEST(CommandRegistry, FindsTheLongestNameOfLeadingWords) {
    CommandRegistry registry;
    for (const char* name : {"prefs", "prefs set", "panel open", "layout  key", "a b c"})
        registry.Add(Command{name, "", "", 0, 0, nullptr});
    const struct {
        std::vector<std::string> words;
        const char* found;  // null: none
        size_t nameWords;
    } cases[] = {
        {{"prefs"}, "prefs", 1},
        {{"prefs", "set", "Port", "80"}, "prefs set", 2},
        {{"prefs", "sets"}, "prefs", 1},
        {{"panel"}, nullptr, 0},
        {{"panel", "open", "x"}, "panel open", 2},
        {{"layout", "key", "a"}, "layout  key", 2},  // a name's words count, not its blanks
        {{"a", "b"}, nullptr, 0},
        {{"a", "b", "c", "d"}, "a b c", 3},
        {{"prefs set"}, nullptr, 0},  // one quoted word is not two words
        {{"panel open", "x"}, nullptr, 0},
        {{""}, nullptr, 0},
        {{}, nullptr, 0},
    };
    for (const auto& t : cases) {
        size_t nameWords = 99;
        const Command* command = registry.Find(t.words, nameWords);
        const std::string what = t.words.empty() ? "(none)" : t.words[0];
        if (!t.found) {
            EXPECT_EQ(command, nullptr) << what;
        } else {
            ASSERT_NE(command, nullptr) << what;
            EXPECT_EQ(command->name, t.found) << what;
        }
        EXPECT_EQ(nameWords, t.nameWords) << what;
    }
}

}  // namespace
