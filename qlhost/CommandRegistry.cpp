#include "qlhost/CommandRegistry.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {
// The words of a name joined by one blank; `count` gets how many there are.
std::string Joined(const std::string& name, size_t& count) {
    std::string joined;
    count = 0;
    std::istringstream in(name);
    for (std::string w; in >> w; ++count) joined += (joined.empty() ? "" : " ") + w;
    return joined;
}
}  // namespace

void CommandRegistry::Add(Command command) {
    for (const Command& c : commands_) {
        if (c.name == command.name) {
            std::fprintf(stderr, "qlhost: command \"%s\" registered twice\n", command.name.c_str());
            std::abort();
        }
    }
    size_t words = 0;
    std::string key = Joined(command.name, words);
    if (words > 0) {
        byName_.try_emplace(std::move(key), commands_.size());  // the first of the same words is found
        longestName_ = std::max(longestName_, words);
    }
    commands_.push_back(std::move(command));
}

const Command* CommandRegistry::Find(const std::vector<std::string>& words, size_t& nameWords) const {
    std::string key;
    const Command* best = nullptr;
    nameWords = 0;
    for (size_t count = 0; count < std::min(words.size(), longestName_);) {
        // A name's words have no blank (a quoted word may): none matches past such a word.
        const std::string& word = words[count];
        if (word.empty() || std::any_of(word.begin(), word.end(), [](unsigned char c) { return std::isspace(c); }))
            break;
        if (count > 0) key += ' ';
        key += words[count++];
        if (const auto found = byName_.find(key); found != byName_.end()) {
            best = &commands_[found->second];
            nameWords = count;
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
