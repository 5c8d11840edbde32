/*
 * Packs the seven HTTP upload fields into the positional hand-off list, in field order, and reads
 * them back.
 */
#include "quillonui/common/QLHttpUploadDetails.h"

std::vector<std::string> QLHttpUploadDetails::ToList() const {
    return {userName, password, projectID, statusID, pageNumbers, proxyAddressPort, proxyUserPassword};
}

std::optional<QLHttpUploadDetails> QLHttpUploadDetails::FromList(const std::vector<std::string>& list) {
    // A shorter list gives nothing, and entries past the seventh are ignored. The proxy switches
    // stay false, since they travel in g_UseProxy and g_ProxyAuthentication.
    if (list.size() < 7) return std::nullopt;
    QLHttpUploadDetails details;
    details.userName = list[0];
    details.password = list[1];
    details.projectID = list[2];
    details.statusID = list[3];
    details.pageNumbers = list[4];
    details.proxyAddressPort = list[5];
    details.proxyUserPassword = list[6];
    return details;
}
