/*
 * Checks the host's flags on each 10 ms tick for the application being in the background. On the
 * first background tick it sets g_IdleAppStatus, books the front document's active time and logs
 * the background entry. Later ticks only move the mark. The layout event handler clears the flag
 * when input comes back; this task never clears it.
 */
#include "quillonui/activity/QLUIIdleAppTracker.h"

#include "host/sdk/IIdleTask.h"
#include "quillonui/activity/QLActiveMapper.h"
#include "quillonui/activity/QLActivityFlags.h"
#include "quillonui/activity/QLFrontDocument.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"

QLUI_DEFINE_FACTORY(QLUIIdleAppTracker, kQLUIIdleAppTrackerImpl);

uint32 QLUIIdleAppTracker::RunTask(uint32 appFlags, IdleTimer*) {
    if (!(appFlags & IIdleTask::kAppInBackground)) return kRunIntervalMs;
    const UIDRef doc = QLFrontDocument();
    if (doc == UIDRef::gNull) return kRunIntervalMs;
    QLActiveMapper* log = QLActiveMapper::QLActiveMapperFactory();
    const int32 now = log->Time();
    // Only the first background tick books time and logs; while g_IdleAppStatus stays set the
    // entry is not repeated.
    if (!g_IdleAppStatus) {
        g_IdleAppStatus = kTrue;
        log->ModifyActiveTime(doc, now);
        log->UpdateInactiveAppEntry(now);
    }
    // The mark moves on every tick, after any booking, so the seconds spent in the background
    // never reach a later booking.
    log->UpdateActiveTimer(doc, now);
    return kRunIntervalMs;
}

PMString QLUIIdleAppTracker::TaskName() { return PMString("QLUIIdleAppTracker"); }
