#pragma once
// Where the store keeps the workspace's data between runs: the storage file
// and the place of the settings' passwords. The host sets them through
// QLStore before it makes its workspace; the workspace's store
// (QLWorkspaceStore, QLSettingsSecrets) reads them when it is made. Any
// thread.
#include <string>

namespace QLStoreOptions {

// Sets the file that holds the workspace's data; an empty path goes back to
// the default. Applies to workspaces whose store is made afterwards.
void SetStorageFile(const std::string& path);
// The file in use: the one set, else DefaultStorageFile().
std::string GetStorageFile();
// "$XDG_CONFIG_HOME/Quillon/settings" when XDG_CONFIG_HOME is an absolute
// path, else "<home>/.config/Quillon/settings"; "" when there is no home.
std::string DefaultStorageFile();

// Where the settings' passwords go (QLSettingsSecrets): the settings file
// only (the default, so that a program or test that does not ask never
// reaches the desktop's keyring), or the desktop keyring when a Secret
// Service is reachable, else the settings file. Applies to workspaces whose
// store is made afterwards.
enum class PasswordStorage { kSettingsFile, kKeyringWhenReachable };
void SetPasswordStorage(PasswordStorage storage);
PasswordStorage GetPasswordStorage();

}  // namespace QLStoreOptions
