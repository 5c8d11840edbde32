#include "host/sdk/IPanelControlData.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/prefs/QLLoginDialogObserver.h"
#include "quillonui/prefs/QLSettingsDialogFields.h"

// The FTP settings dialog's observer: the host's OK and Cancel, and the
// authentication check box, which enables or disables the login fields.
class QLUIFTPDialogObserver : public QLLoginDialogObserver {
public:
    explicit QLUIFTPDialogObserver(Boss* boss) : QLLoginDialogObserver(boss) {}

    void UpdateFTPAuthenticationDetails() { QLSettingsDialogFields::UpdateLoginFields(Sibling<IPanelControlData>()); }

protected:
    void AuthenticationChanged() override { UpdateFTPAuthenticationDetails(); }
};

QLUI_DEFINE_FACTORY(QLUIFTPDialogObserver, kQLUIFTPDialogObserverImpl);
