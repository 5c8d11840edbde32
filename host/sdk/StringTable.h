#pragma once
// The host's string table: translations of message keys, registered by the
// host and by plug-ins as they load (their string resources).
#include <string>
#include <string_view>

namespace StringTable {

// Adds or replaces the translation of a key.
void Register(std::string_view key, std::string_view text);
// The translation of a key, or null when the key has none.
const std::string* Lookup(std::string_view key);

}  // namespace StringTable
