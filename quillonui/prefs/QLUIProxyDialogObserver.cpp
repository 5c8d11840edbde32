#include "host/sdk/IPanelControlData.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/prefs/QLLoginDialogObserver.h"
#include "quillonui/prefs/QLSettingsDialogFields.h"

// The proxy settings dialog's observer: the host's OK and Cancel, and the
// authentication check box, which enables or disables the login fields.
class QLUIProxyDialogObserver : public QLLoginDialogObserver {
public:
    explicit QLUIProxyDialogObserver(Boss* boss) : QLLoginDialogObserver(boss) {}

    void UpdateProxyAuthenticationDetails() { QLSettingsDialogFields::UpdateLoginFields(Sibling<IPanelControlData>()); }

protected:
    void AuthenticationChanged() override { UpdateProxyAuthenticationDetails(); }
};

QLUI_DEFINE_FACTORY(QLUIProxyDialogObserver, kQLUIProxyDialogObserverImpl);
