#pragma once
// Operating-system services the host offers its plug-ins.
#include <string>

namespace SystemUtils {

// The current user's application support folder, where applications keep
// their own data: $XDG_DATA_HOME when it is an absolute path, else
// <home>/.local/share, the home folder taken from $HOME when that is an
// absolute path and from the password database otherwise. No trailing
// separator. "" when the system reports no home folder. The folder is not
// created.
std::string GetUserApplicationSupportFolder();
// The current user's configuration folder: $XDG_CONFIG_HOME when it is an
// absolute path, else <home>/.config, by the same rules otherwise.
std::string GetUserConfigFolder();
// The current user's full name: the password database's comment (GECOS)
// field up to its first comma; "" when the database has no entry or name.
std::string GetUserFullName();

}  // namespace SystemUtils
