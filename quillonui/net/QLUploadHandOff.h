#pragma once
// The one owner of the process-wide upload values (QLGlobals): an upload is
// staged from its order here, and the worker, and the main thread's report
// of the upload's end, read them back here.
//
// Staging happens on the main thread while no worker runs; the worker reads
// after its thread was made, which orders the writes before the reads.
#include <optional>
#include <string>

#include "quillonui/common/QLFtpUploadDetails.h"
#include "quillonui/common/QLHttpUploadDetails.h"
#include "quillonui/net/QLUploadOrder.h"

class QLUploadHandOff {
public:
    QLUploadHandOff() = delete;

    // Writes the upload values of `order`: the target, PDF and address
    // (g_SendToOption, g_PdfFile, g_UrlInfo: the server's base URL or the FTP
    // URL), the staging texts and the HTTP details (g_QLDetailsVector,
    // g_UseProxy, g_ProxyAuthentication) or the FTP details
    // (g_FTPDetailsVector, g_FTPAuthentication, g_FTPActiveMode); and clears
    // what the last upload left (its percentage and failures; g_FTPRetry
    // becomes the order's `resume`).
    static void Stage(const QLUploadOrder& order);

    // The staged target's text (g_SendToOption).
    static std::string Target();
    // The staged PDF (g_PdfFile).
    static std::string PdfPath();
    // The PDF the upload sends: for an FTP target the file of the FTP
    // details (which an FTP retry sends), else PdfPath().
    static std::string UploadedPdf();
    // The staged address: the server's base URL or the FTP URL (g_UrlInfo).
    static std::string Address();
    // The staged HTTP details with the proxy switches; nothing when the
    // details list is incomplete.
    static std::optional<QLHttpUploadDetails> Http();
    // The staged FTP details with the login and mode switches; nothing when
    // the details list is incomplete.
    static std::optional<QLFtpUploadDetails> Ftp();
};
