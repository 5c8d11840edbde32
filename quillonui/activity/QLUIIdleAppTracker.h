#pragma once
// The background tracker: an idle task on the start-up service's boss that
// runs every 10 milliseconds. When the application goes to the background it
// books the front document's active time and adds the application-to-
// background entry to every open document; while it stays there the front
// document's mark follows the clock, so that the background time is not
// counted. The first counted input in a layout view brings it back
// (QLUILayoutTrackerEH). Main thread.
#include "host/sdk/CIdleTask.h"

class QLUIIdleAppTracker : public CIdleTask {
public:
    explicit QLUIIdleAppTracker(Boss* boss) : CIdleTask(boss) {}

    // IIdleTask
    // One tick; answers 10 (milliseconds).
    uint32 RunTask(uint32 appFlags, IdleTimer* timeCheck) override;
    // "QLUIIdleAppTracker".
    PMString TaskName() override;

    static constexpr uint32 kRunIntervalMs = 10;
};
