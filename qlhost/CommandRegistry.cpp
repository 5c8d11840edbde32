#include "qlhost/CommandRegistry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {
std::vector<std::string> NameWords(const std::string& name) {
    std::vector<std::string> words;
    std::istringstream in(name);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}
}  // namespace

void CommandRegistry::Add(Command command) {
    for (const Command& c : commands_) {
        if (c.name == command.name) {
            std::fprintf(stderr, "qlhost: command \"%s\" registered twice\n", command.name.c_str());
            std::abort();
        }
    }
    commands_.push_back(std::move(command));
}

const Command* CommandRegistry::Find(const std::vector<std::string>& words, size_t& nameWords) const {
    const Command* best = nullptr;
    nameWords = 0;
    for (const Command& c : commands_) {
        const std::vector<std::string> name = NameWords(c.name);
        if (name.size() <= nameWords || name.size() > words.size()) continue;
        if (std::equal(name.begin(), name.end(), words.begin())) {
            best = &c;
            nameWords = name.size();
        }
    }
    return best;
}

std::vector<const Command*> CommandRegistry::List() const {
    std::vector<const Command*> list;
    for (const Command& c : commands_) list.push_back(&c);
    std::sort(list.begin(), list.end(), [](const Command* a, const Command* b) { return a->name < b->name; });
    return list;
}
