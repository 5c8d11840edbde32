#include "quillonui/common/QLFtpUploadDetails.h"

#include <utility>

#include "quillonui/common/QLGlobals.h"
#include "store/api/IQLSettings.h"

std::vector<std::string> QLFtpUploadDetails::ToList() const { return {url, pdfPath, userName, password}; }

std::optional<QLFtpUploadDetails> QLFtpUploadDetails::FromList(const std::vector<std::string>& list) {
    if (list.size() < 4) return std::nullopt;
    return QLFtpUploadDetails{list[0], list[1], list[2], list[3]};
}

std::string QLFtpUploadDetails::PdfPathOf(const std::vector<std::string>& list) {
    return list.size() >= 2 ? list[1] : std::string();
}

void QLFtpUploadDetails::HandOff(const IQLSettings& s, std::string url, std::string pdfPath) {
    g_FTPDetailsVector =
        QLFtpUploadDetails{std::move(url), std::move(pdfPath), s.GetFTPUserName().GetUTF8String(),
                           s.GetFTPPassword().GetUTF8String()}
            .ToList();
    g_FTPAuthentication = s.GetFTPAuthentication();
    g_FTPActiveMode = s.GetFTPActiveMode();
}
