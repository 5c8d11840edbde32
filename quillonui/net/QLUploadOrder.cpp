/*
 * Builds QLUploadOrder values: IsFTP compares the target text, and each factory fills only its own
 * target's fields, leaving the rest empty or zero and `resume` false, which a caller continuing a
 * partial FTP file sets itself after ToFTP.
 */
#include "quillonui/net/QLUploadOrder.h"

#include <utility>

#include "quillonui/settings/QLSendTarget.h"
#include "store/api/IQLSettings.h"

bool QLUploadOrder::IsFTP() const { return target == QLSendTarget::kFTP; }

QLUploadOrder QLUploadOrder::ToQuillon(QLServerSettings server, std::string pdfPath, std::string projectID,
                                       std::string statusID, std::string pageNumbers) {
    QLUploadOrder order;
    order.target = QLSendTarget::kQuillon;
    order.pdfPath = std::move(pdfPath);
    order.server = std::move(server);
    order.projectID = std::move(projectID);
    order.statusID = std::move(statusID);
    order.pageNumbers = std::move(pageNumbers);
    return order;
}

// The FTP login and modes are copied from `settings` at this call, so later changes to the
// settings do not reach the order.
QLUploadOrder QLUploadOrder::ToFTP(const IQLSettings& settings, std::string url, std::string pdfPath) {
    QLUploadOrder order;
    order.target = QLSendTarget::kFTP;
    order.pdfPath = std::move(pdfPath);
    order.ftpURL = std::move(url);
    order.ftpUserName = settings.GetFTPUserName();
    order.ftpPassword = settings.GetFTPPassword();
    order.ftpAuthentication = settings.GetFTPAuthentication();
    order.ftpActiveMode = settings.GetFTPActiveMode();
    return order;
}
