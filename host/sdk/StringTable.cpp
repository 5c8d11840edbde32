/*
 * Holds translations in one mutex-guarded map built on first use, so registering from other files'
 * static initializers does not depend on initialization order.
 */
#include "host/sdk/StringTable.h"

#include <map>
#include <mutex>

namespace {
struct Table {
    std::mutex lock;
    // std::less<> lets find take the string_view key without building a std::string.
    std::map<std::string, std::string, std::less<>> entries;
};
Table& TheTable() {
    static Table t;
    return t;
}
}  // namespace

namespace StringTable {

void Register(std::string_view key, std::string_view text) {
    auto& t = TheTable();
    std::lock_guard g(t.lock);
    t.entries.insert_or_assign(std::string(key), std::string(text));
}

const std::string* Lookup(std::string_view key) {
    auto& t = TheTable();
    std::lock_guard g(t.lock);
    auto it = t.entries.find(key);
    return it == t.entries.end() ? nullptr : &it->second;
}

}  // namespace StringTable
