#pragma once
// The observer shared by the FTP and proxy settings dialogs: the host's OK
// and Cancel, and the authentication check box, which calls
// AuthenticationChanged() when it is turned on or off.
#include "host/sdk/CDialogObserver.h"
#include "host/sdk/ITriStateControlData.h"
#include "quillonui/common/QLUIID.h"

class QLLoginDialogObserver : public CDialogObserver {
public:
    explicit QLLoginDialogObserver(Boss* boss) : CDialogObserver(boss) {}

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
            AuthenticationChanged();
    }

protected:
    virtual void AuthenticationChanged() = 0;
};
