#pragma once
// The details of an upload to an FTP server. They are handed to the upload
// worker as the list g_FTPDetailsVector, in the order of the fields here; the
// fields name what the positions hold.
#include <optional>
#include <string>
#include <vector>

class IQLSettings;

struct QLFtpUploadDetails {
    std::string url;       // the complete FTP URL of the file to create
    std::string pdfPath;   // the local PDF's POSIX path
    std::string userName;  // UTF-8
    std::string password;  // UTF-8

    // The details as a hand-off list, in field order.
    std::vector<std::string> ToList() const;
    // The details of a hand-off list; nothing when it is too short.
    static std::optional<QLFtpUploadDetails> FromList(const std::vector<std::string>& list);
    // The local PDF's path of a hand-off list, "" when the list has none.
    static std::string PdfPathOf(const std::vector<std::string>& list);

    // Hands an upload of `pdfPath` to `url` with the settings' FTP login and
    // mode to the worker: g_FTPDetailsVector, g_FTPAuthentication and
    // g_FTPActiveMode. Main thread, while no worker runs.
    static void HandOff(const IQLSettings& settings, std::string url, std::string pdfPath);
};
