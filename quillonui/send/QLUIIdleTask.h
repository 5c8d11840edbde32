#pragma once
// The upload progress task: an idle task on the session boss that the host
// runs every 10 milliseconds on its main thread for the whole session. Each
// run keeps the Projects panel's buttons up to date and shows the running
// upload's progress in the panel: the status text with the percentage and
// the progress bar while a worker runs, the failure alerts and the FTP retry
// question once it has ended, and the panel's idle look afterwards. It reads
// only the process-wide upload values the workers write; while the panel or
// its progress widgets are missing it shows nothing and holds alerts back.
#include "host/sdk/CIdleTask.h"

class IControlView;
class IProgressBarControlData;
class ITextControlData;

class QLUIIdleTask : public CIdleTask {
public:
    // Made once per session, when the task is first asked for; the panel of
    // a new session has not been given its idle look yet.
    explicit QLUIIdleTask(Boss* boss) : CIdleTask(boss) { progBarTextStatus = false; }

    // IIdleTask
    // Updates the buttons and the progress; answers 10 (milliseconds).
    uint32 RunTask(uint32 appFlags, IdleTimer* timeCheck) override;
    // The key "0x6c2d1kQLUIIdleTaskKey".
    PMString TaskName() override;

    // The polling step: progress, failure alerts, the retry question.
    void UpdateProgressBar();

    // The delay between runs.
    static constexpr uint32 kRunIntervalMs = 10;
    // The runs for which the outcome of the last send stays in the status
    // text once no upload runs (5 seconds).
    static constexpr int kNoteRuns = 500;

private:
    // The progress widgets of the panel, not owned.
    struct ProgressWidgets {
        IControlView* barView = nullptr;
        IControlView* statusView = nullptr;
        IProgressBarControlData* bar = nullptr;
        ITextControlData* status = nullptr;
    };

    // The widgets remembered for the panel that lives, found at the first
    // run that needs them; null while the panel or a widget is missing, or
    // while more than one panel is made.
    static const ProgressWidgets* RememberedWidgets();
    // True when the panel has its idle look and no upload value or note has
    // changed since: a run would only hold the bar at 0. Reads no widget.
    static bool IdleLookHeld();
    // The full run on the widgets: progress, alerts, the retry question.
    static void UpdateProgress(const ProgressWidgets& widgets);
    // The panel's look while no upload runs: the last send's note for a
    // while, then the idle look.
    static void ShowIdle(IControlView& barView, IControlView& statusView, IProgressBarControlData& bar,
                         ITextControlData& status);

    // True once the panel has been given its idle look in the current idle
    // period, so that it is given only once per period.
    static bool progBarTextStatus;
    // The panel note shown and the runs it stays for.
    static int noteSerial;
    static int noteRunsLeft;
    // The remembered widgets and the panel count (panelChanges) they are of.
    static ProgressWidgets remembered;
    static uint32 rememberedFor;
};
