#include "host/sdk/SystemUtils.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

// What `read` takes from the current user's entry in the password
// database; "" when the database has none.
std::string FromUserEntry(std::string (*read)(const struct passwd& entry)) {
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    struct passwd pw {};
    struct passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    return found ? read(*found) : std::string();
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    return FromUserEntry([](const struct passwd& entry) {
        return std::string(entry.pw_dir && entry.pw_dir[0] == '/' ? entry.pw_dir : "");
    });
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// $`variable` when it is an absolute path, else the home folder followed by
// `underHome`; "" without a home folder.
std::string UserFolder(const char* variable, const char* underHome) {
    if (const char* value = std::getenv(variable); value && value[0] == '/') return WithoutTrailingSlashes(value);
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    return WithoutTrailingSlashes(home) + underHome;
}

}  // namespace

namespace SystemUtils {

// The environment is read on each call rather than through GLib's
// g_get_user_data_dir / g_get_user_config_dir / g_get_home_dir: those keep
// the first answer for the life of the process and take a relative or empty
// $XDG_..._HOME or $HOME as it is, where these folders must follow the
// environment of the moment and ignore anything but an absolute path.
std::string GetUserApplicationSupportFolder() { return UserFolder("XDG_DATA_HOME", "/.local/share"); }

std::string GetUserConfigFolder() { return UserFolder("XDG_CONFIG_HOME", "/.config"); }

std::string GetUserFullName() {
    return FromUserEntry([](const struct passwd& entry) {
        if (!entry.pw_gecos) return std::string();
        const std::string gecos(entry.pw_gecos);
        return gecos.substr(0, gecos.find(','));
    });
}

}  // namespace SystemUtils
