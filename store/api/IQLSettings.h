#pragma once
// The plug-in's settings, on the session workspace, kept between runs.
// The same interface sits on kQLSetSettingsCmdBoss, where the caller fills
// the values the command stores.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMString.h"
#include "store/api/QLStoreID.h"

class IQLSettings : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IQLSETTINGS;

#define QL_SETTINGS_STRING(Name) \
    virtual PMString Get##Name() const = 0; \
    virtual void Set##Name(const PMString& value) = 0;
#define QL_SETTINGS_BOOL(Name) \
    virtual bool16 Get##Name() const = 0; \
    virtual void Set##Name(bool16 value) = 0;
#define QL_SETTINGS_INT(Name) \
    virtual int32 Get##Name() const = 0; \
    virtual void Set##Name(int32 value) = 0;

    QL_SETTINGS_STRING(UserName)
    QL_SETTINGS_STRING(Password)
    QL_SETTINGS_STRING(ServerURL)
    QL_SETTINGS_STRING(SendTo)          // "Quillon", "Folder", "InDesign Server" or "FTP Server"
    QL_SETTINGS_STRING(FolderPath)
    QL_SETTINGS_STRING(IDServerPath)
    QL_SETTINGS_STRING(DefaultStatus)
    QL_SETTINGS_STRING(DefaultPreset)
    QL_SETTINGS_BOOL(AutomaticRelink)
    QL_SETTINGS_BOOL(ChangeStatusOnOpen)
    QL_SETTINGS_STRING(ChangeStatusTo)
    QL_SETTINGS_BOOL(UseProxy)
    QL_SETTINGS_STRING(ProxyAddress)
    QL_SETTINGS_INT(ProxyPort)
    QL_SETTINGS_BOOL(ProxyAuthentication)
    QL_SETTINGS_STRING(ProxyUserName)
    QL_SETTINGS_STRING(ProxyPassword)
    QL_SETTINGS_STRING(FTPHost)
    QL_SETTINGS_INT(FTPPort)
    QL_SETTINGS_STRING(FTPFolder)
    QL_SETTINGS_BOOL(FTPAuthentication)
    QL_SETTINGS_STRING(FTPUserName)
    QL_SETTINGS_STRING(FTPPassword)
    QL_SETTINGS_BOOL(FTPActiveMode)
    QL_SETTINGS_BOOL(ShowStatusOnSend)

#undef QL_SETTINGS_STRING
#undef QL_SETTINGS_BOOL
#undef QL_SETTINGS_INT
};
