#include "quillonui/common/QLHttpUploadDetails.h"

#include <utility>

#include "quillonui/common/QLGlobals.h"
#include "store/api/IQLSettings.h"

std::vector<std::string> QLHttpUploadDetails::ToList() const {
    return {userName, password, projectID, statusID, pageNumbers, proxyAddressPort, proxyUserPassword};
}

std::optional<QLHttpUploadDetails> QLHttpUploadDetails::FromList(const std::vector<std::string>& list) {
    if (list.size() < 7) return std::nullopt;
    return QLHttpUploadDetails{list[0], list[1], list[2], list[3], list[4], list[5], list[6]};
}

void QLHttpUploadDetails::HandOff(const IQLSettings& s, std::string projectID, std::string statusID,
                                  std::string pageNumbers) {
    QLHttpUploadDetails details;
    details.userName = s.GetUserName().GetUTF8String();
    details.password = s.GetPassword().GetUTF8String();
    details.projectID = std::move(projectID);
    details.statusID = std::move(statusID);
    details.pageNumbers = std::move(pageNumbers);
    details.proxyAddressPort = s.GetProxyAddress().GetUTF8String() + ":" + std::to_string(s.GetProxyPort());
    details.proxyUserPassword = s.GetProxyUserName().GetUTF8String() + ":" + s.GetProxyPassword().GetUTF8String();
    g_QLDetailsVector = details.ToList();
    g_UseProxy = s.GetUseProxy();
    g_ProxyAuthentication = s.GetProxyAuthentication();
}
