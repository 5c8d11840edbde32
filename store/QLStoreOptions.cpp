/*
 * Holds the store's storage-file path and password-storage choice, each read and written under
 * gLock. An empty path stands for DefaultStorageFile.
 */
#include "store/QLStoreOptions.h"

#include <mutex>

#include "host/sdk/SystemUtils.h"

namespace {

std::mutex gLock;
std::string gStorageFile;  // "" = the default
QLStoreOptions::PasswordStorage gPasswordStorage = QLStoreOptions::PasswordStorage::kSettingsFile;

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
    // The default is worked out after the lock is released.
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
    const std::string config = SystemUtils::GetUserConfigFolder();
    // With no config folder the answer is an empty path.
    if (config.empty()) return {};
    return config + "/Quillon/settings";
}

}  // namespace QLStoreOptions
