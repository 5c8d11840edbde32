/*
 * Copies the login, server address and proxy values out of an IQLSettings into a plain struct,
 * from a given settings object or from the current session's workspace.
 */
#include "quillonui/settings/QLServerSettings.h"
#include "quillonui/settings/QLWorkspace.h"

#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "store/api/IQLSettings.h"

QLServerSettings QLServerSettings::Read(const IQLSettings& settings) {
    QLServerSettings s;
    s.userName = settings.GetUserName();
    s.password = settings.GetPassword();
    s.serverURL = settings.GetServerURL();
    s.useProxy = settings.GetUseProxy();
    s.proxyAddress = settings.GetProxyAddress();
    s.proxyPort = settings.GetProxyPort();
    s.proxyAuthentication = settings.GetProxyAuthentication();
    s.proxyUserName = settings.GetProxyUserName();
    s.proxyPassword = settings.GetProxyPassword();
    return s;
}

std::optional<QLServerSettings> QLServerSettings::ReadWorkspace() {
    InterfacePtr<IQLSettings> settings = QLWorkspace::QuerySettings();
    // No session, or no settings interface on its workspace, gives no value rather than a struct
    // of defaults.
    if (!settings) return std::nullopt;
    return Read(*settings);
}
