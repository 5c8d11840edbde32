#include "qlhost/script/CommandRegistry.h"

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

// How many words a command's name has.
size_t WordCount(const std::string& name) {
    std::istringstream in(name);
    size_t count = 0;
    for (std::string w; in >> w;) ++count;
    return count;
}

// Edits between a and b: insertions, deletions, changes and swaps of two
// neighbouring letters each count one.
size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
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

std::vector<std::string> CommandRegistry::Nearest(const std::vector<std::string>& words) const {
    constexpr size_t kMostShown = 3;
    struct Near {
        size_t distance;
        size_t wordsCompared;
        std::string name;
        // Fewer edits first; at equal edits, the name that explains more of the line.
        bool operator<(const Near& o) const {
            return distance != o.distance ? distance < o.distance : wordsCompared > o.wordsCompared;
        }
    };
    std::vector<Near> near;
    for (const Command* c : List()) {
        const size_t n = std::min(WordCount(c->name), words.size());
        std::string typed;
        for (size_t i = 0; i < n; ++i) typed += (i ? " " : "") + words[i];
        // One slip in a short word, two in a longer one.
        const size_t allowed = typed.size() <= 4 ? 1 : 2;
        if (const size_t d = EditDistance(typed, c->name); d <= allowed) near.push_back({d, n, c->name});
    }
    std::stable_sort(near.begin(), near.end());
    std::vector<std::string> names;
    for (const Near& n : near) {
        if (near.front() < n || names.size() == kMostShown) break;
        names.push_back(n.name);
    }
    return names;
}

std::vector<const Command*> CommandRegistry::List() const {
    std::vector<const Command*> list;
    for (const Command& c : commands_) list.push_back(&c);
    std::sort(list.begin(), list.end(), [](const Command* a, const Command* b) { return a->name < b->name; });
    return list;
}
