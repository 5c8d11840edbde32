#include "quillonui/common/QLFtpUploadDetails.h"

std::vector<std::string> QLFtpUploadDetails::ToList() const { return {url, pdfPath, userName, password}; }

std::optional<QLFtpUploadDetails> QLFtpUploadDetails::FromList(const std::vector<std::string>& list) {
    if (list.size() < 4) return std::nullopt;
    return QLFtpUploadDetails{list[0], list[1], list[2], list[3]};
}

std::string QLFtpUploadDetails::PdfPathOf(const std::vector<std::string>& list) {
    return list.size() >= 2 ? list[1] : std::string();
}
