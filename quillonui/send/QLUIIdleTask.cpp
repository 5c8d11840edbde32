#include "quillonui/send/QLUIIdleTask.h"

#include <cstdio>

#include "host/sdk/CAlert.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IProgressBarControlData.h"
#include "host/sdk/ITextControlData.h"
#include "host/sdk/InterfacePtr.h"
#include "quillonui/common/QLFtpUploadDetails.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLTextUtils.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/send/QLUploadWorker.h"

QLUI_DEFINE_FACTORY(QLUIIdleTask, kQLUIIdleTaskImpl);

bool QLUIIdleTask::progBarTextStatus = false;

namespace {

// FTP upload codes with an alert of their own.
constexpr int32 kFTPAccessDenied = 9;
constexpr int32 kFTPLoginDenied = 67;

PMString Translated(const char* key) {
    PMString s(key);
    s.Translate();
    return s;
}

// The FTP retry question; true for "Yes".
bool AskToRetry() {
    return CAlert::ModalAlert(
               QLTextUtils::Literal("The file could not be uploaded to FTP, even after 5 failed retries. Would you "
                                    "like to retry again?"),
               QLTextUtils::Literal("Yes"), QLTextUtils::Literal("No"), PMString(), CAlert::kCancelButton,
               CAlert::eQuestionIcon) == CAlert::kOKButton;
}

}  // namespace

uint32 QLUIIdleTask::RunTask(uint32, IdleTimer*) {
    // The buttons and the progress bar are on the panel: without it a run
    // has nothing to show (and looks for no widget).
    if (!QLPanelUtils::IsPanelMade()) return kRunIntervalMs;
    QLPanelUtils::UpdateQLPanelBtnStates();
    UpdateProgressBar();
    return kRunIntervalMs;
}

PMString QLUIIdleTask::TaskName() { return PMString("0x6c2d1kQLUIIdleTaskKey"); }

void QLUIIdleTask::UpdateProgressBar() {
    InterfacePtr<IControlView> barView(
        QLPanelUtils::GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUIUploadProgressBarWidgetID));
    InterfacePtr<IControlView> statusView(
        QLPanelUtils::GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUIUploadStatusTextWidgetID));
    InterfacePtr<IProgressBarControlData> bar(barView, UseDefaultIID());
    InterfacePtr<ITextControlData> status(statusView, UseDefaultIID());
    if (!barView || !statusView || !bar || !status) return;

    // An upload runs while a worker has not given the send back; a worker
    // counts until its thread has ended, so that its outcome is judged only
    // once it is final and a retry finds no worker in its way.
    if (!g_sendToAllowed.load() || QLUploadWorker::IsRunning()) {
        barView->Show();
        statusView->Show();
        const int32 percent = g_UploadPercent.load();
        PMString text = Translated("0x6c2d1kQLUIUploadStatusKey");
        text.AppendNumber(percent);
        text.Append(" %");
        text.SetTranslatable(false);
        status->SetString(text);
        if (percent > 0) bar->SetValue(percent);
        progBarTextStatus = false;
        return;
    }

    if (g_UploadError.load()) {
        g_UploadError = false;
        PMString message = Translated("0x6c2d1kQLUIConnectionError");
        message.Append(": Upload Failed");
        message.SetTranslatable(false);
        CAlert::WarningAlert(message);
        return;
    }

    const int32 code = g_FTPUploadError.load();
    switch (code) {
        case 0:
            if (!progBarTextStatus) {
                status->SetString(Translated("0x6c2d1kQLUIUploadStatusKey"));
                barView->Hide();
                statusView->Hide();
                progBarTextStatus = true;
            }
            bar->SetValue(0);
            return;
        case kFTPAccessDenied:
            g_FTPUploadError = 0;
            CAlert::WarningAlert(QLTextUtils::Literal("Access Denied. Please check your FTP settings."));
            return;
        case kFTPLoginDenied:
            g_FTPUploadError = 0;
            CAlert::WarningAlert(QLTextUtils::Literal("Login Denied. Please check your FTP username and password."));
            return;
        case kQLFTPFileExists:
            g_FTPUploadError = 0;
            CAlert::WarningAlert(QLTextUtils::Literal(
                "This file is already on FTP. Please contact your Quillon administrator for help."));
            return;
        default:
            break;
    }

    if (AskToRetry()) {
        // The retry continues the partial file the failed upload left.
        g_FTPRetry = true;
        g_FTPUploadError = 0;
        if (!QLUploadWorker::Start(UploadPdfFileToFTP)) {
            CAlert::InformationAlert(PMString("0x6c2d1kQLUIPDFFTPUploadError"));
            g_FTPUploadError = code;  // asked again at the next run
        }
        return;
    }
    const std::string pdfPath = QLFtpUploadDetails::PdfPathOf(g_FTPDetailsVector);
    if (!pdfPath.empty()) std::remove(pdfPath.c_str());
    g_sendToAllowed = true;
    g_FTPRetry = false;
    g_FTPUploadError = 0;
}
