#pragma once
// The plug-in's settings, on the session workspace, kept between runs.
// The same interface sits on kQLSetSettingsCmdBoss, where the caller fills
// the values the command stores.
//
// One getter and one setter per field of QL_SETTINGS_FIELDS: Get<Name> and
// Set<Name>, taking a PMString, a bool16 or (a port) an int32. The
// workspace's settings keep only port numbers (QLSettingsPort): a setter
// given another number leaves the stored port as it was.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMString.h"
#include "store/api/QLSettingsFields.h"
#include "store/api/QLStoreID.h"

class IQLSettings : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IQLSETTINGS;

#define QL_SETTINGS_String(Name) \
    virtual PMString Get##Name() const = 0; \
    virtual void Set##Name(const PMString& value) = 0;
#define QL_SETTINGS_Bool(Name) \
    virtual bool16 Get##Name() const = 0; \
    virtual void Set##Name(bool16 value) = 0;
#define QL_SETTINGS_Port(Name) \
    virtual int32 Get##Name() const = 0; \
    virtual void Set##Name(int32 value) = 0;
#define QL_SETTINGS_ACCESSORS(Kind, Name, Default, Flags) QL_SETTINGS_##Kind(Name)

    QL_SETTINGS_FIELDS(QL_SETTINGS_ACCESSORS)

#undef QL_SETTINGS_ACCESSORS
#undef QL_SETTINGS_String
#undef QL_SETTINGS_Bool
#undef QL_SETTINGS_Port
};
