/*
 * Packs the FTP upload fields into the positional hand-off list and reads them back.
 */
#include "quillonui/common/QLFtpUploadDetails.h"

std::vector<std::string> QLFtpUploadDetails::ToList() const { return {url, pdfPath, userName, password}; }

std::optional<QLFtpUploadDetails> QLFtpUploadDetails::FromList(const std::vector<std::string>& list) {
    // Entries past the fourth are ignored. authentication and activeMode stay false here, since
    // they travel in their own globals.
    if (list.size() < 4) return std::nullopt;
    QLFtpUploadDetails details;
    details.url = list[0];
    details.pdfPath = list[1];
    details.userName = list[2];
    details.password = list[3];
    return details;
}

// Reads only the path, so a list of two or three entries still gives it.
std::string QLFtpUploadDetails::PdfPathOf(const std::vector<std::string>& list) {
    return list.size() >= 2 ? list[1] : std::string();
}
