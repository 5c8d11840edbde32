#include "store/QLStoreOptions.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

std::mutex gLock;
std::string gStorageFile;  // "" = the default
QLStoreOptions::PasswordStorage gPasswordStorage = QLStoreOptions::PasswordStorage::kSettingsFile;

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    struct passwd pw {};
    struct passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    return found && found->pw_dir ? found->pw_dir : "";
}

}  // namespace

namespace QLStoreOptions {

void SetStorageFile(const std::string& path) {
    std::lock_guard g(gLock);
    gStorageFile = path;
}

std::string GetStorageFile() {
    {
        std::lock_guard g(gLock);
        if (!gStorageFile.empty()) return gStorageFile;
    }
    return DefaultStorageFile();
}

void SetPasswordStorage(PasswordStorage storage) {
    std::lock_guard g(gLock);
    gPasswordStorage = storage;
}

PasswordStorage GetPasswordStorage() {
    std::lock_guard g(gLock);
    return gPasswordStorage;
}

std::string DefaultStorageFile() {
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
        config = xdg;
    } else {
        const std::string home = HomeFolder();
        if (home.empty()) return {};
        config = home + "/.config";
    }
    return config + "/Quillon/settings";
}

}  // namespace QLStoreOptions
