#pragma once
// Loading the store component into the host's object model, and where it
// keeps the workspace's data between runs.
//
// The host calls SetStorageFile (optional) and then Register once, before it
// creates its workspace: a boss takes the interfaces its class has when it
// is made. The workspace's settings and sent-document list are read from the
// storage file when the workspace's store is first used and written back
// after every change.
#include <string>

namespace QLStore {

// Installs the store's implementations and classes: IQLSettings,
// IQLDocumentPathList and IQLDocumentMenuMap on kWorkspaceBoss,
// IQLDocumentData on kDocBoss, and the four command bosses. Calling it again
// changes nothing.
void Register();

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

}  // namespace QLStore
