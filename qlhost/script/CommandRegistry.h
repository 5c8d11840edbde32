#pragma once
// The table of every command the host program knows. Each area of commands
// adds its own (see CommandAreas.h); the script runner looks lines up here.
#include <string>
#include <unordered_map>
#include <vector>

#include "qlhost/script/Command.h"

class CommandRegistry {
public:
    // Adds a command. Its name must be new: a second command of the same name
    // is a programming error and aborts.
    void Add(Command command);

    // The command whose name is the longest run of leading words of `words`,
    // or null. `nameWords` gets the number of words its name takes.
    const Command* Find(const std::vector<std::string>& words, size_t& nameWords) const;

    // The names nearest to the unknown command that `words` start with, for
    // "did you mean": each name compared with as many leading words as it
    // has, a letter added, dropped, changed or two swapped counting as one
    // edit; only the closest names, at most three, and none when even the
    // closest is too far to be a slip.
    std::vector<std::string> Nearest(const std::vector<std::string>& words) const;

    // Every command, sorted by name.
    std::vector<const Command*> List() const;

private:
    std::vector<Command> commands_;
    // Each command's position by its name's words joined by one blank, and
    // the most words a name takes.
    std::unordered_map<std::string, size_t> byName_;
    size_t longestName_ = 0;
};
