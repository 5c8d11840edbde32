/*
 * Runs once a second and turns the input seen since the last tick into active seconds for the
 * front document. After 300 quiet seconds it marks that document inactive. Its state lives in the
 * shared flags and in each document's mark in QLActiveMapper. The layout event handler sets
 * g_ActiveMouseStatus and clears g_IdleMouseStatus; this task clears the first and sets the
 * second.
 */
#include "quillonui/activity/QLUIActiveIdleTaskTracker.h"

#include "quillonui/activity/QLActiveMapper.h"
#include "quillonui/activity/QLActivityFlags.h"
#include "quillonui/activity/QLFrontDocument.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"

QLUI_DEFINE_FACTORY(QLUIActiveIdleTaskTracker, kQLUIActiveIdleTaskTrackerImpl);

uint32 QLUIActiveIdleTaskTracker::RunTask(uint32, IdleTimer*) {
    if (g_IdleAppStatus) return kRunIntervalMs;
    const UIDRef doc = QLFrontDocument();
    if (doc == UIDRef::gNull) return kRunIntervalMs;
    QLActiveMapper* log = QLActiveMapper::QLActiveMapperFactory();
    const int32 now = log->Time();
    // The span from the old mark to now is booked before the mark moves; the other order would
    // book zero seconds. E.g. a mark at 36000 and now at 36001 adds 1.
    if (g_ActiveMouseStatus) {
        g_ActiveMouseStatus = kFalse;
        log->ModifyActiveTime(doc, now);
        log->UpdateActiveTimer(doc, now);
    } else if (!g_IdleMouseStatus && log->SecondsSinceMark(doc, now) >= kInactiveAfterSeconds) {
        // The span is measured over midnight too, so that a pause that
        // crosses it still ends in the inactive mark.
        g_IdleMouseStatus = kTrue;
        // The whole pause still counts as active, e.g. 300 s from a mark at 36000 to 36300. The
        // set g_IdleMouseStatus keeps this branch from running again until input clears it.
        log->ModifyActiveTime(doc, now);
        log->UpdateActiveTimer(doc, now);
        log->UpdateInactiveEntry(doc, now);
    }
    return kRunIntervalMs;
}

PMString QLUIActiveIdleTaskTracker::TaskName() { return PMString("QLUIActiveIdleTaskTracker"); }
