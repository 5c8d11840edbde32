// The command reference (docs/qlhost.md) against the commands qlhost
// registers: each heading of its "Commands" section names one or more
// commands, comma-separated, each as help shows it (name and arguments).
// Every registered command has its entry there, and every entry is a
// registered command with those arguments.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "qlhost/commands/CommandAreas.h"
#include "qlhost/script/CommandRegistry.h"

namespace {

// Each command of the headings of the reference's "Commands" section.
std::set<std::string> DocumentedCommands(const std::string& path) {
    std::ifstream in(path);
    std::set<std::string> entries;
    bool inCommands = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("## ")) inCommands = line == "## Commands";
        if (!inCommands || !line.starts_with("### ")) continue;
        std::string rest = line.substr(4);
        for (size_t comma; (comma = rest.find(", ")) != std::string::npos; rest.erase(0, comma + 2))
            entries.insert(rest.substr(0, comma));
        entries.insert(rest);
    }
    return entries;
}

std::set<std::string> RegisteredCommands() {
    CommandRegistry registry;
    RegisterAllCommands(registry);
    std::set<std::string> commands;
    for (const Command* c : registry.List()) commands.insert(c->synopsis.empty() ? c->name : c->name + " " + c->synopsis);
    return commands;
}

std::string Missing(const std::set<std::string>& from, const std::set<std::string>& in) {
    std::string text;
    for (const std::string& s : from)
        if (!in.contains(s)) text += "\n  " + s;
    return text;
}

TEST(CommandReference, ListsEveryRegisteredCommandAndNoOther) {
    const std::set<std::string> documented = DocumentedCommands(QLHOST_REFERENCE);
    const std::set<std::string> registered = RegisteredCommands();
    ASSERT_FALSE(documented.empty()) << "no command headings under \"## Commands\" in " << QLHOST_REFERENCE;
    ASSERT_GT(registered.size(), 50u);
    EXPECT_EQ(Missing(registered, documented), "") << "registered, but without their entry in " << QLHOST_REFERENCE;
    EXPECT_EQ(Missing(documented, registered), "") << "in " << QLHOST_REFERENCE << ", but not registered as written";
}

}  // namespace
