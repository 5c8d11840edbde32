#pragma once
// The observer of the FTP and proxy settings dialogs: the host's OK and
// Cancel, and the authentication check box, which enables or disables the
// login fields when it is turned on or off. Registered under each dialog's
// observer ID (QLLoginDialogObserver.cpp).
#include "host/sdk/CDialogObserver.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/ITriStateControlData.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/prefs/QLSettingsDialogFields.h"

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
            QLSettingsDialogFields::UpdateLoginFields(Sibling<IPanelControlData>());
    }
};
