// Part of QLPanelUtils: the group overview extension. The plug-in loads the
// extension through the host's extension-system library, sends it the
// address of the server's group overview page and shows the document popup
// menu of the project the extension asks about.
#include <cctype>
#include <limits>
#include <string>

#include "host/sdk/CSXSEvent.h"
#include "host/sdk/FileUtils.h"
#include "host/sdk/IMenuManager.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/SDKPlugPlug.h"
#include "host/sdk/UIServices.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/settings/QLServerSettings.h"

PMString QLPanelUtils::groupOverviewURL;
int32 QLPanelUtils::groupOverviewMenuXMLID = -1;
bool QLPanelUtils::eventListenersAdded = false;

namespace {

constexpr const char* kReadyEvent = "com.adobe.csxs.events.ready";
constexpr const char* kShowPopupMenuEvent = "com.adobe.csxs.events.showPopupMenu";
constexpr const char* kSendAddressEvent = "com.adobe.csxs.events.SendAddress";
constexpr const char* kSendAddressAppId = "ChangeAddress";

// The decimal number at the start of `text` (leading blanks skipped, an
// optional sign, then digits up to the first other character); false when
// there is none or it does not fit an int32.
bool ReadLeadingNumber(const char* text, int32& value) {
    if (!text) return false;
    while (*text && std::isspace(static_cast<unsigned char>(*text))) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
    int64 n = 0;
    const int64 limit = negative ? -static_cast<int64>(std::numeric_limits<int32>::min())
                                 : static_cast<int64>(std::numeric_limits<int32>::max());
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        n = n * 10 + (*text - '0');
        if (n > limit) return false;
    }
    value = static_cast<int32>(negative ? -n : n);
    return true;
}

}  // namespace

void QLPanelUtils::ShowGroupOverviewPanel() {
    SDKPlugPlug plugPlug;
    if (!plugPlug.Load()) return;
    plugPlug.LoadExtension(kQLUIGroupOverviewExtensionID);
}

void QLPanelUtils::AddGroupOverviewEventListeners() {
    if (eventListenersAdded) return;
    SDKPlugPlug plugPlug;
    if (!plugPlug.Load()) return;
    if (plugPlug.AddEventListener(kReadyEvent, &QLPanelUtils::GroupOverviewReadyHandler, nullptr) != 0) return;
    if (plugPlug.AddEventListener(kShowPopupMenuEvent, &QLPanelUtils::ShowPopupMenuHandler, nullptr) != 0) return;
    eventListenersAdded = true;
}

void QLPanelUtils::SetGroupOverviewAddress(int32 groupServerID) {
    const std::optional<QLServerSettings> settings = QLServerSettings::ReadWorkspace();
    if (!settings) return;
    // The login travels in the query: each value percent-encoded, so that
    // any character of it reaches the server as typed and none can add or
    // end a parameter.
    PMString url(settings->serverURL);
    url.SetTranslatable(false);
    url.Append("/INDD_API.asp?username=");
    url.Append(FileUtils::PMStringToURL(settings->userName));
    url.Append("&password=");
    url.Append(FileUtils::PMStringToURL(settings->password));
    url.Append("&action=ValidateSession&cookie_session=1");
    url.Append("&ProjectGroupID=");
    url.AppendNumber(groupServerID);
    groupOverviewURL = url;
}

void QLPanelUtils::DispatchGroupOverviewAddress() {
    SDKPlugPlug plugPlug;
    if (!plugPlug.Load()) return;
    // The text stays alive until the dispatch has returned.
    const std::string address = groupOverviewURL.GetPlatformString();
    const CSXSEvent event{kSendAddressEvent, kCSXSScopeApplication, kSendAddressAppId, nullptr, address.c_str()};
    plugPlug.DispatchEvent(&event);
}

void QLPanelUtils::GroupOverviewReadyHandler(const CSXSEvent*, void*) { DispatchGroupOverviewAddress(); }

void QLPanelUtils::ShowPopupMenuHandler(const CSXSEvent* event, void*) {
    int32 projectServerID = 0;
    if (!event || !ReadLeadingNumber(event->data, projectServerID)) return;
    ShowPopupMenu(projectServerID);
}

void QLPanelUtils::ShowPopupMenu(int32 projectServerID) {
    groupOverviewMenuXMLID = projectServerID;
    const PMPoint where = UIServices::GetCurrentMousePosition();
    InterfacePtr<IMenuManager> menus(UIServices::QueryMenuManager());
    if (!menus) return;
    PMString menuPath(kQLUIDynMnuTargetMenuPath);
    menuPath.SetTranslatable(false);
    menus->ShowContextMenu(menuPath, where, nullptr);
}
