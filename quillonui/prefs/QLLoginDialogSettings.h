#pragma once
// Which settings a login dialog (QLLoginDialogController) shows and stores:
// the accessors of IQLSettings for its host, port and login, and for the
// FTP target's folder and active mode, which the proxy has not (null).
#include "host/sdk/HostTypes.h"
#include "host/sdk/PMString.h"
#include "store/api/IQLSettings.h"

struct QLLoginDialogSettings {
    using GetText = PMString (IQLSettings::*)() const;
    using SetText = void (IQLSettings::*)(const PMString&);
    using GetFlag = bool16 (IQLSettings::*)() const;
    using SetFlag = void (IQLSettings::*)(bool16);
    using GetPort = int32 (IQLSettings::*)() const;
    using SetPort = void (IQLSettings::*)(int32);

    // The warning's string key when the host field is left empty.
    const char* hostEmptyError;
    GetText getHost;
    SetText setHost;
    GetPort getPort;
    SetPort setPort;
    GetFlag getAuthentication;
    SetFlag setAuthentication;
    GetText getUserName;
    SetText setUserName;
    GetText getPassword;
    SetText setPassword;
    // Null where the dialog has no folder field or active-mode check box.
    GetText getFolder = nullptr;
    SetText setFolder = nullptr;
    GetFlag getActiveMode = nullptr;
    SetFlag setActiveMode = nullptr;
};
