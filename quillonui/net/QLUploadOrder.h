#pragma once
// One upload as a value: what to send (the PDF), where (the Quillon server of
// the settings or an FTP URL) and how (the login, the proxy, the FTP mode).
// The send dialog, the outbox's retry and the headless host's uploads each
// make one and hand it to QLUploadHandOff::Stage; nothing else writes the
// upload values the worker reads.
#include <string>

#include "host/sdk/HostTypes.h"
#include "host/sdk/PMString.h"
#include "quillonui/settings/QLServerSettings.h"

class IQLSettings;

struct QLUploadOrder {
    std::string target;   // the send target's text: QLSendTarget::kQuillon or kFTP
    std::string pdfPath;  // the local PDF, its path as the file system names it

    // To the Quillon server: its address, the login and the proxy, and what
    // the file is (the texts the request carries, UTF-8).
    QLServerSettings server;
    std::string projectID;    // the linked project's server id in decimal, or ""
    std::string statusID;     // the status id text
    std::string pageNumbers;  // the page-list text in its request form

    // To an FTP server: the complete URL of the file to create, the login
    // and the mode.
    std::string ftpURL;
    PMString ftpUserName;
    PMString ftpPassword;
    int16 ftpAuthentication = 0;
    int16 ftpActiveMode = 0;
    // The upload continues a partial file an earlier upload left on the FTP
    // server (g_FTPRetry).
    bool resume = false;

    bool IsFTP() const;

    // An upload to the Quillon server of `server`.
    static QLUploadOrder ToQuillon(QLServerSettings server, std::string pdfPath, std::string projectID,
                                   std::string statusID, std::string pageNumbers);
    // An upload to `url` with the FTP login and mode of `settings`.
    static QLUploadOrder ToFTP(const IQLSettings& settings, std::string url, std::string pdfPath);
};
