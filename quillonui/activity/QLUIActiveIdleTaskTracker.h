#pragma once
// The one-second activity tracker: an idle task on the start-up service's
// boss. Each run turns the input seen since the last run into active seconds
// of the front document, and marks the document inactive after 300 seconds
// without input (a pause shorter than that counts as active in full). While
// the application is marked in the background it does nothing. Main thread.
#include "host/sdk/CIdleTask.h"

class QLUIActiveIdleTaskTracker : public CIdleTask {
public:
    explicit QLUIActiveIdleTaskTracker(Boss* boss) : CIdleTask(boss) {}

    // IIdleTask
    // One tick; answers 1000 (milliseconds).
    uint32 RunTask(uint32 appFlags, IdleTimer* timeCheck) override;
    // "QLUIActiveIdleTaskTracker".
    PMString TaskName() override;

    static constexpr uint32 kRunIntervalMs = 1000;
    // Seconds without input after which the front document is inactive.
    static constexpr int32 kInactiveAfterSeconds = 300;
};
