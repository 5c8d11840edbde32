/*
 * Keeps the process-wide list of document-data serializers behind one mutex. Register checks the
 * name and both functions. It then replaces the entry with the same block name in place, or
 * appends, which keeps the order of first registration. Unregister erases by name, and
 * GetSerializers answers a copy.
 */
#include "host/sdk/DocumentDataRegistry.h"

#include <algorithm>
#include <mutex>

namespace {
struct Registry {
    std::mutex lock;
    std::vector<DocumentDataRegistry::Serializer> entries;
};
Registry& TheRegistry() {
    // A function-local static, created at first use.
    static Registry r;
    return r;
}
}  // namespace

namespace DocumentDataRegistry {

bool IsValidBlockName(std::string_view name) {
    // "my.plugin_data-1" passes; "a b" fails at the space, and 65 characters fail on length.
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

bool Register(std::string_view blockName, PMIID iid, WriteFunc write, ReadFunc read) {
    if (!IsValidBlockName(blockName) || !write || !read) return false;
    auto& r = TheRegistry();
    std::lock_guard g(r.lock);
    Serializer s{std::string(blockName), iid, std::move(write), std::move(read)};
    auto it = std::find_if(r.entries.begin(), r.entries.end(), [&](auto& e) { return e.blockName == blockName; });
    if (it != r.entries.end()) *it = std::move(s);
    else r.entries.push_back(std::move(s));
    return true;
}

void Unregister(std::string_view blockName) {
    auto& r = TheRegistry();
    std::lock_guard g(r.lock);
    // An unregistered name changes nothing.
    std::erase_if(r.entries, [&](auto& e) { return e.blockName == blockName; });
}

std::vector<Serializer> GetSerializers() {
    auto& r = TheRegistry();
    std::lock_guard g(r.lock);
    // Returns a copy, so callers can run the functions without holding the lock.
    return r.entries;
}

}  // namespace DocumentDataRegistry
