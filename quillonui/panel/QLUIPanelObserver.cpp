#include "host/sdk/AbstractDialogObserver.h"
#include "host/sdk/ITriStateControlData.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"

// The Projects panel's observer: refreshes the tree when the panel's widgets
// attach and runs the panel's buttons.
class QLUIPanelObserver : public AbstractDialogObserver {
public:
    explicit QLUIPanelObserver(Boss* boss) : AbstractDialogObserver(boss) {}

    void AutoAttach() override;
    void AutoDetach() override;
    void Update(const ClassID& theChange, ISubject* theSubject, const PMIID& protocol, void* changedBy) override;

private:
    static constexpr WidgetID kButtons[] = {kQLUILinkButtonWidgetID, kQLUIUploadButtonWidgetID,
                                            kQLUIRefreshButtonWidgetID, kQLUIGroupOverviewButtonWidgetID,
                                            kQLUIGenerateLogButtonWidgetID};
};

QLUI_DEFINE_FACTORY(QLUIPanelObserver, kQLUIPanelObserverImpl);

void QLUIPanelObserver::AutoAttach() {
    QLPanelUtils::RefreshPanel();
    AbstractDialogObserver::AutoAttach();
    for (const WidgetID& button : kButtons) AttachToWidget(button, ITriStateControlData::kDefaultIID);
}

void QLUIPanelObserver::AutoDetach() {
    AbstractDialogObserver::AutoDetach();
    for (const WidgetID& button : kButtons) DetachFromWidget(button, ITriStateControlData::kDefaultIID);
}

void QLUIPanelObserver::Update(const ClassID& theChange, ISubject* theSubject, const PMIID& protocol, void*) {
    if (!(protocol == ITriStateControlData::kDefaultIID) || !(theChange == kTrueStateMessage)) return;
    const WidgetID widget = GetSubjectWidgetID(theSubject);
    if (widget == kQLUIUploadButtonWidgetID) {
        QLPanelUtils::HandleUploadButton();
    } else if (widget == kQLUIRefreshButtonWidgetID) {
        g_ForceRefresh = kTrue;
        QLPanelUtils::RefreshPanel();
    }
    // Link, Group Overview and Generate log: their functions are still to come.
}
