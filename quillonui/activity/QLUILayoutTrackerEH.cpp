/*
 * Turns counted layout input into activity. If the front document was marked inactive or the
 * application was in the background, the mark restarts at now, and the matching return entries are
 * logged before each flag is cleared. With no front document the idle flags stay set.
 * g_ActiveMouseStatus is set in every case, so the one-second tracker books on its next tick.
 */
#include "quillonui/activity/QLUILayoutTrackerEH.h"

#include "quillonui/activity/QLActiveMapper.h"
#include "quillonui/activity/QLActivityFlags.h"
#include "quillonui/activity/QLFrontDocument.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"

QLUI_DEFINE_FACTORY(QLUILayoutTrackerEH, kQLUILayoutTrackerEHImpl);

void QLUILayoutTrackerEH::UpdateActiveEntry() {
    if (g_IdleMouseStatus || g_IdleAppStatus) {
        const UIDRef doc = QLFrontDocument();
        if (doc != UIDRef::gNull) {
            QLActiveMapper* log = QLActiveMapper::QLActiveMapperFactory();
            const int32 now = log->Time();
            log->UpdateActiveTimer(doc, now);  // the idle span is not counted
            if (g_IdleMouseStatus) {
                log->UpdateActiveEntry(doc, now);
                g_IdleMouseStatus = kFalse;
            }
            // Both entries are written when both flags are set, e.g. input after a background stay
            // that followed an inactive mark.
            if (g_IdleAppStatus) {
                log->UpdateActiveAppEntry(now);
                g_IdleAppStatus = kFalse;
            }
        }
    }
    g_ActiveMouseStatus = kTrue;
}
