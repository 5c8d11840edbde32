#include "quillonui/common/QLHttpUploadDetails.h"

std::vector<std::string> QLHttpUploadDetails::ToList() const {
    return {userName, password, projectID, statusID, pageNumbers, proxyAddressPort, proxyUserPassword};
}

std::optional<QLHttpUploadDetails> QLHttpUploadDetails::FromList(const std::vector<std::string>& list) {
    if (list.size() < 7) return std::nullopt;
    return QLHttpUploadDetails{list[0], list[1], list[2], list[3], list[4], list[5], list[6]};
}
