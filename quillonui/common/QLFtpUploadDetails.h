#pragma once
// The details of an upload to an FTP server. They are handed to the upload
// worker as the list g_FTPDetailsVector, in the order of the fields here; the
// fields name what the positions hold. The login and mode switches travel
// beside the list (g_FTPAuthentication, g_FTPActiveMode); QLUploadHandOff
// writes and reads both.
#include <optional>
#include <string>
#include <vector>

struct QLFtpUploadDetails {
    std::string url;       // the complete FTP URL of the file to create
    std::string pdfPath;   // the local PDF's POSIX path
    std::string userName;  // UTF-8
    std::string password;  // UTF-8
    // Not in the list.
    bool authentication = false;  // log in with the user name and password
    bool activeMode = false;      // active FTP (the server connects back)

    // The details as a hand-off list, in field order.
    std::vector<std::string> ToList() const;
    // The details of a hand-off list; nothing when it is too short.
    static std::optional<QLFtpUploadDetails> FromList(const std::vector<std::string>& list);
    // The local PDF's path of a hand-off list, "" when the list has none.
    static std::string PdfPathOf(const std::vector<std::string>& list);
};
