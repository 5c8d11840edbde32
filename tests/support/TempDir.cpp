/*
 * Makes a uniquely named folder with mkdtemp and deletes its whole tree when the object is
 * destroyed or replaced by a move. An empty path marks an object that owns nothing, so Remove does
 * nothing for it.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace qltest {

TempDir::TempDir(std::string_view prefix) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        (base && *base ? std::string(base) : std::string("/tmp")) + "/" + std::string(prefix) + "-XXXXXX";
    // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, null-terminated copy,
    // e.g. prefix qltest under /tmp gives /tmp/qltest- followed by six random characters.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("cannot create a temporary folder from " + pattern);
    path_ = buffer.data();
}

TempDir::~TempDir() { Remove(); }

// The moved-from object is left with an empty path, so its destructor keeps the folder.
TempDir::TempDir(TempDir&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

TempDir& TempDir::operator=(TempDir&& other) noexcept {
    if (this != &other) {
        // The folder this object owned is deleted before it takes over the other's.
        Remove();
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

void TempDir::Remove() {
    if (path_.empty()) return;
    std::error_code ec;
    // A test may have taken the write permission from the folder or one inside.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    // Every folder below is given owner rights too, since remove_all cannot delete entries of a
    // folder without write permission; the error_code in ec is never checked.
    for (const auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
        if (e.is_directory(ec))
            std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
    path_.clear();
}

std::filesystem::path TempDir::CopyIn(const std::filesystem::path& from, std::string_view name) const {
    const auto to = path_ / name;
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
    return to;
}

}  // namespace qltest
