#pragma once
// The settings that every request to the Quillon server takes: the login,
// the server address and the proxy, read from the workspace's settings in
// one go.
#include <optional>

#include "host/sdk/HostTypes.h"
#include "host/sdk/PMString.h"

class IQLSettings;

struct QLServerSettings {
    PMString userName;
    PMString password;
    PMString serverURL;
    int16 useProxy = 0;
    PMString proxyAddress;
    int32 proxyPort = 0;
    int16 proxyAuthentication = 0;
    PMString proxyUserName;
    PMString proxyPassword;

    // The values of `settings`.
    static QLServerSettings Read(const IQLSettings& settings);
    // The values of the session workspace's settings; nothing when there is
    // no session or its workspace has no settings.
    static std::optional<QLServerSettings> ReadWorkspace();
};
