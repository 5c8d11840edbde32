/*
 * Passes an upload order to the upload code through process-wide values. Stage writes the target,
 * PDF path and address, then either the HTTP or the FTP details, flattened into a details list
 * with their yes/no flags kept apart. It then resets the progress and error values. Http and Ftp
 * rebuild the details from that list and add the flags back; they answer nothing when FromList
 * does, so Stage must run first.
 */
#include "quillonui/net/QLUploadHandOff.h"

#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLTextUtils.h"
#include "quillonui/settings/QLSendTarget.h"

namespace {

// "first:second", as the details list carries the proxy's address and login.
PMString Joined(const PMString& first, const PMString& second) {
    // E.g. address "host" with port 8080 gives "host:8080", and user "u" with password "p" gives
    // "u:p".
    PMString text = first;
    text.Append(":");
    text.Append(second);
    return text;
}

void StageHttp(const QLUploadOrder& order) {
    const QLServerSettings& s = order.server;
    g_Name = s.userName;
    g_Password = s.password;
    g_ProjectID = QLTextUtils::Literal(order.projectID);
    g_StatusID = QLTextUtils::Literal(order.statusID);
    g_PageNumber = QLTextUtils::Literal(order.pageNumbers);
    PMString port;
    port.AppendNumber(s.proxyPort);
    g_ProxyAddressPort = Joined(s.proxyAddress, port);
    g_ProxyUserPwd = Joined(s.proxyUserName, s.proxyPassword);

    // The details are built from the globals just written, so the list and g_Name, g_ProjectID and
    // the others hold the same texts.
    QLHttpUploadDetails details;
    details.userName = QLTextUtils::PMStringToUTF8(g_Name);
    details.password = QLTextUtils::PMStringToUTF8(g_Password);
    details.projectID = QLTextUtils::PMStringToUTF8(g_ProjectID);
    details.statusID = QLTextUtils::PMStringToUTF8(g_StatusID);
    details.pageNumbers = QLTextUtils::PMStringToUTF8(g_PageNumber);
    details.proxyAddressPort = QLTextUtils::PMStringToUTF8(g_ProxyAddressPort);
    details.proxyUserPassword = QLTextUtils::PMStringToUTF8(g_ProxyUserPwd);
    g_QLDetailsVector = details.ToList();
    // The proxy flags are not in the list; Http reads them back from these two values.
    g_UseProxy = s.useProxy;
    g_ProxyAuthentication = s.proxyAuthentication;
}

void StageFtp(const QLUploadOrder& order) {
    g_Name = order.ftpUserName;
    g_Password = order.ftpPassword;
    QLFtpUploadDetails details;
    details.url = order.ftpURL;
    details.pdfPath = order.pdfPath;
    details.userName = QLTextUtils::PMStringToUTF8(g_Name);
    details.password = QLTextUtils::PMStringToUTF8(g_Password);
    g_FTPDetailsVector = details.ToList();
    // As with HTTP, the login and active-mode flags travel apart from the list.
    g_FTPAuthentication = order.ftpAuthentication;
    g_FTPActiveMode = order.ftpActiveMode;
}

}  // namespace

void QLUploadHandOff::Stage(const QLUploadOrder& order) {
    g_SendToOption = order.target;
    g_PdfFile = order.pdfPath;
    g_UrlInfo = order.IsFTP() ? order.ftpURL : order.server.serverURL.GetUTF8String();
    if (order.IsFTP())
        StageFtp(order);
    else
        StageHttp(order);
    // These are cleared for each order so that an earlier upload's percentage or error is not read
    // as this one's.
    g_UploadPercent = 0;
    g_UploadError = false;
    g_FTPUploadError = 0;
    // When this is true, a partial file that the FTP probe finds on the server is appended to
    // instead of ending the send; a tried transfer sets it to true itself.
    g_FTPRetry = order.resume;
}

std::string QLUploadHandOff::Target() { return g_SendToOption; }

std::string QLUploadHandOff::PdfPath() { return g_PdfFile; }

std::string QLUploadHandOff::UploadedPdf() {
    // For FTP, the path is read back from the details list, which Stage filled from the same
    // order.pdfPath.
    if (g_SendToOption == QLSendTarget::kFTP) return QLFtpUploadDetails::PdfPathOf(g_FTPDetailsVector);
    return g_PdfFile;
}

std::string QLUploadHandOff::Address() { return g_UrlInfo; }

std::optional<QLHttpUploadDetails> QLUploadHandOff::Http() {
    std::optional<QLHttpUploadDetails> details = QLHttpUploadDetails::FromList(g_QLDetailsVector);
    if (details) {
        details->useProxy = g_UseProxy.load() == 1;
        details->proxyAuthentication = g_ProxyAuthentication.load() == 1;
    }
    return details;
}

std::optional<QLFtpUploadDetails> QLUploadHandOff::Ftp() {
    std::optional<QLFtpUploadDetails> details = QLFtpUploadDetails::FromList(g_FTPDetailsVector);
    if (details) {
        details->authentication = g_FTPAuthentication.load() == 1;
        details->activeMode = g_FTPActiveMode.load() == 1;
    }
    return details;
}
