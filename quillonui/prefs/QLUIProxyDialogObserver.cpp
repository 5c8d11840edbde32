#include "host/sdk/CDialogObserver.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/ITriStateControlData.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/prefs/QLSettingsDialogFields.h"

// The proxy settings dialog's observer: the host's OK and Cancel, and the
// authentication check box, which enables or disables the login fields.
class QLUIProxyDialogObserver : public CDialogObserver {
public:
    explicit QLUIProxyDialogObserver(Boss* boss) : CDialogObserver(boss) {}

    // IObserver
    void AutoAttach() override {
        CDialogObserver::AutoAttach();
        AttachToWidget(kQLUISettingsAuthenticationWidgetID, ITriStateControlData::kDefaultIID);
    }
    void AutoDetach() override {
        CDialogObserver::AutoDetach();
        DetachFromWidget(kQLUISettingsAuthenticationWidgetID, ITriStateControlData::kDefaultIID);
    }
    void Update(const ClassID& theChange, ISubject* theSubject, const PMIID& protocol, void* changedBy) override {
        CDialogObserver::Update(theChange, theSubject, protocol, changedBy);
        if (protocol == ITriStateControlData::kDefaultIID &&
            GetSubjectWidgetID(theSubject) == kQLUISettingsAuthenticationWidgetID &&
            (theChange == kTrueStateMessage || theChange == kFalseStateMessage))
            UpdateProxyAuthenticationDetails();
    }

    void UpdateProxyAuthenticationDetails() { QLSettingsDialogFields::UpdateLoginFields(Sibling<IPanelControlData>()); }
};

QLUI_DEFINE_FACTORY(QLUIProxyDialogObserver, kQLUIProxyDialogObserverImpl);
