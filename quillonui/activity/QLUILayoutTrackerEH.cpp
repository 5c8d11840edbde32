#include "quillonui/activity/QLUILayoutTrackerEH.h"

#include "quillonui/activity/QLActiveMapper.h"
#include "quillonui/activity/QLActivityFlags.h"
#include "quillonui/activity/QLFrontDocument.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"

QLUI_DEFINE_FACTORY(QLUILayoutTrackerEH, kQLUILayoutTrackerEHImpl);

InterfacePtr<IEventHandler> QLUILayoutTrackerEH::HostHandler() const {
    return InterfacePtr<IEventHandler>(This(), IID_IQLUILAYOUTDEFAULTEH);
}

bool16 QLUILayoutTrackerEH::Pass(bool16 (IEventHandler::*operation)(IEvent*), IEvent* e) const {
    InterfacePtr<IEventHandler> host = HostHandler();
    return host ? ((*host).*operation)(e) : kFalse;
}

bool16 QLUILayoutTrackerEH::CanHaveKeyFocus() const {
    InterfacePtr<IEventHandler> host = HostHandler();
    return host ? host->CanHaveKeyFocus() : kFalse;
}

bool16 QLUILayoutTrackerEH::WantsTabKeyFocus() const {
    InterfacePtr<IEventHandler> host = HostHandler();
    return host ? host->WantsTabKeyFocus() : kFalse;
}

void QLUILayoutTrackerEH::SetView(IControlView* view) {
    CEventHandler::SetView(view);
    if (InterfacePtr<IEventHandler> host = HostHandler()) host->SetView(view);
}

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
            if (g_IdleAppStatus) {
                log->UpdateActiveAppEntry(now);
                g_IdleAppStatus = kFalse;
            }
        }
    }
    g_ActiveMouseStatus = kTrue;
}
