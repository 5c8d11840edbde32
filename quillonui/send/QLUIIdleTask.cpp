#include "quillonui/send/QLUIIdleTask.h"

#include <string>

#include "host/sdk/CAlert.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IProgressBarControlData.h"
#include "host/sdk/ITextControlData.h"
#include "host/sdk/InterfacePtr.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLTextUtils.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/send/QLSendEvents.h"
#include "quillonui/send/QLUploadEnd.h"
#include "quillonui/send/QLUploadJudge.h"
#include "quillonui/send/QLUploadWorker.h"

QLUI_DEFINE_FACTORY(QLUIIdleTask, kQLUIIdleTaskImpl);

bool QLUIIdleTask::progBarTextStatus = false;
int QLUIIdleTask::noteSerial = 0;
int QLUIIdleTask::noteRunsLeft = 0;
QLUIIdleTask::ProgressWidgets QLUIIdleTask::remembered;
uint32 QLUIIdleTask::rememberedFor = 0;

namespace {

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

// The failure alert of a verdict.
void ShowAlert(QLUploadJudge::Alert alert) {
    switch (alert) {
        case QLUploadJudge::Alert::kConnectionFailed: {
            PMString message = Translated("0x6c2d1kQLUIConnectionError");
            message.Append(": Upload Failed");
            message.SetTranslatable(false);
            CAlert::WarningAlert(message);
            return;
        }
        case QLUploadJudge::Alert::kAccessDenied:
            CAlert::WarningAlert(QLTextUtils::Literal("Access Denied. Please check your FTP settings."));
            return;
        case QLUploadJudge::Alert::kLoginDenied:
            CAlert::WarningAlert(QLTextUtils::Literal("Login Denied. Please check your FTP username and password."));
            return;
        case QLUploadJudge::Alert::kAlreadyOnServer:
            CAlert::WarningAlert(QLTextUtils::Literal(
                "This file is already on FTP. Please contact your Quillon administrator for help."));
            return;
        case QLUploadJudge::Alert::kNone:
        case QLUploadJudge::Alert::kAskToRetry:
            return;
    }
}

// Reports the end of a send's upload once, when its worker marked it ended
// (the headless host's own uploads are not a send's and are not reported).
void ReportEnd(const QLUploadOutcome& outcome) {
    if (!g_UploadEnded.exchange(false)) return;
    QLUploadEnd::Report(outcome);
}

// A cancelled upload ends quietly: no failure alert and no retry question,
// its file kept.
void EndCancelled(const QLUploadOutcome& outcome) {
    g_UploadCancelled = false;
    g_UploadError = false;
    g_FTPUploadError = 0;
    g_FTPRetry = false;
    QLSendEvents::SetPanelNote(QLSendEvents::CancelledNote());
    ReportEnd(outcome);
}

// Without the panel: an ended upload whose outcome shows no alert (sent, or
// cancelled) is reported all the same, since the worker has already deleted
// a sent PDF and the outbox must drop its entry and start the next queued
// retry. A failure waits for the panel, which shows its alert.
void ReportQuietEnd() {
    if (!g_UploadEnded.load()) return;
    const QLUploadJudge::Verdict verdict = QLUploadJudge::Judge(QLUploadJudge::Read());
    if (!verdict.ended) return;
    switch (verdict.outcome.kind) {
        case QLUploadOutcome::kSent:
            ReportEnd(verdict.outcome);
            return;
        case QLUploadOutcome::kCancelled:
            EndCancelled(verdict.outcome);
            return;
        case QLUploadOutcome::kFailed:
            return;
    }
}

}  // namespace

uint32 QLUIIdleTask::RunTask(uint32, IdleTimer*) {
    // The buttons and the progress bar are on the panel: without it a run
    // has nothing to show (and looks for no widget), only outcomes to hand on.
    if (!QLPanelUtils::IsPanelMade()) {
        ReportQuietEnd();
        return kRunIntervalMs;
    }
    QLPanelUtils::UpdateQLPanelBtnStates();
    UpdateProgressBar();
    return kRunIntervalMs;
}

PMString QLUIIdleTask::TaskName() { return PMString("0x6c2d1kQLUIIdleTaskKey"); }

void QLUIIdleTask::UpdateProgressBar() {
    if (const ProgressWidgets* widgets = RememberedWidgets()) {
        if (IdleLookHeld()) {
            // All a full run would do now: hold the bar at 0.
            if (widgets->bar->GetValue() != PMReal(0)) widgets->bar->SetValue(0);
            return;
        }
        // Held for the run, as a looked-up widget is: an alert it shows may
        // outlive the panel.
        widgets->barView->AddRef();
        widgets->statusView->AddRef();
        const InterfacePtr<IControlView> barHeld(widgets->barView);
        const InterfacePtr<IControlView> statusHeld(widgets->statusView);
        UpdateProgress(*widgets);
        return;
    }
    InterfacePtr<IControlView> barView(
        QLPanelUtils::GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUIUploadProgressBarWidgetID));
    InterfacePtr<IControlView> statusView(
        QLPanelUtils::GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUIUploadStatusTextWidgetID));
    InterfacePtr<IProgressBarControlData> bar(barView, UseDefaultIID());
    InterfacePtr<ITextControlData> status(statusView, UseDefaultIID());
    if (!barView || !statusView || !bar || !status) return;
    UpdateProgress(ProgressWidgets{barView.get(), statusView.get(), bar.get(), status.get()});
}

const QLUIIdleTask::ProgressWidgets* QLUIIdleTask::RememberedWidgets() {
    // Only while one panel is made: GetWidgetOnPanel then holds the views
    // until the panel goes, and the data interfaces live as long as their
    // views' bosses.
    if (QLPanelUtils::panelsMade != 1) return nullptr;
    if (remembered.barView && rememberedFor == QLPanelUtils::panelChanges) return &remembered;
    remembered = ProgressWidgets{};
    InterfacePtr<IControlView> barView(
        QLPanelUtils::GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUIUploadProgressBarWidgetID));
    InterfacePtr<IControlView> statusView(
        QLPanelUtils::GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUIUploadStatusTextWidgetID));
    InterfacePtr<IProgressBarControlData> bar(barView, UseDefaultIID());
    InterfacePtr<ITextControlData> status(statusView, UseDefaultIID());
    if (!barView || !statusView || !bar || !status) return nullptr;
    remembered = ProgressWidgets{barView.get(), statusView.get(), bar.get(), status.get()};
    rememberedFor = QLPanelUtils::panelChanges;
    return &remembered;
}

bool QLUIIdleTask::IdleLookHeld() {
    // Read in the judge's order: whether an upload runs first.
    return progBarTextStatus && g_sendToAllowed.load() && !QLUploadWorker::IsRunning() && !g_UploadError.load() &&
           g_FTPUploadError.load() == 0 && !g_UploadEnded.load() && noteSerial == QLSendEvents::PanelNoteSerial() &&
           QLSendEvents::PanelNote().empty();
}

void QLUIIdleTask::UpdateProgress(const ProgressWidgets& widgets) {
    IControlView* barView = widgets.barView;
    IControlView* statusView = widgets.statusView;
    IProgressBarControlData* bar = widgets.bar;
    ITextControlData* status = widgets.status;

    const QLUploadJudge::Verdict verdict = QLUploadJudge::Judge(QLUploadJudge::Read());
    if (!verdict.ended) {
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
        QLSendEvents::ClearPanelNote();
        return;
    }

    switch (verdict.outcome.kind) {
        case QLUploadOutcome::kCancelled:
            EndCancelled(verdict.outcome);
            return;
        case QLUploadOutcome::kSent:
            ReportEnd(verdict.outcome);
            ShowIdle(*barView, *statusView, *bar, *status);
            return;
        case QLUploadOutcome::kFailed:
            break;
    }

    if (verdict.alert != QLUploadJudge::Alert::kAskToRetry) {
        // The failure is shown once: its value is cleared with the alert.
        if (verdict.alert == QLUploadJudge::Alert::kConnectionFailed)
            g_UploadError = false;
        else
            g_FTPUploadError = 0;
        ShowAlert(verdict.alert);
        ReportEnd(verdict.outcome);
        return;
    }

    const int32 code = g_FTPUploadError.load();
    if (AskToRetry()) {
        // The retry continues the partial file the failed upload left; its
        // own end is reported, not this one.
        g_FTPRetry = true;
        g_FTPUploadError = 0;
        const bool ended = g_UploadEnded.exchange(false);
        if (!QLUploadWorker::Start(UploadPdfFileToFTP)) {
            CAlert::InformationAlert(PMString("0x6c2d1kQLUIPDFFTPUploadError"));
            g_FTPUploadError = code;  // asked again at the next run
            g_UploadEnded = ended;
        }
        return;
    }
    // "No": the file stays where it is, for sending again.
    g_sendToAllowed = true;
    g_FTPRetry = false;
    g_FTPUploadError = 0;
    ReportEnd(verdict.outcome);
}

void QLUIIdleTask::ShowIdle(IControlView& barView, IControlView& statusView, IProgressBarControlData& bar,
                            ITextControlData& status) {
    if (noteSerial != QLSendEvents::PanelNoteSerial()) {
        noteSerial = QLSendEvents::PanelNoteSerial();
        noteRunsLeft = kNoteRuns;
    }
    if (const std::string& note = QLSendEvents::PanelNote(); !note.empty()) {
        // The last send's outcome stays in view for a while, then the panel
        // takes its idle look again.
        if (--noteRunsLeft <= 0) {
            QLSendEvents::ClearPanelNote();
            progBarTextStatus = false;
            return;
        }
        const PMString text = QLTextUtils::Literal(note);
        if (!(status.GetString() == text)) status.SetString(text);
        statusView.Show();
        barView.Hide();
        bar.SetValue(0);
        progBarTextStatus = true;
        return;
    }
    if (!progBarTextStatus) {
        status.SetString(Translated("0x6c2d1kQLUIUploadStatusKey"));
        barView.Hide();
        statusView.Hide();
        progBarTextStatus = true;
    }
    bar.SetValue(0);
}
