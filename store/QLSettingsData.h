#pragma once
// The values of IQLSettings as one value type, made from the list of fields
// (QL_SETTINGS_FIELDS) like the store's implementations, the settings command
// and the settings file.
#include "host/sdk/PMString.h"
#include "store/api/QLSettingsFields.h"

// The position of each field in QL_SETTINGS_FIELDS.
enum QLSettingsField {
#define QL_FIELD_ENUM(Kind, Name, Default, Flags) kQLField##Name,
    QL_SETTINGS_FIELDS(QL_FIELD_ENUM)
#undef QL_FIELD_ENUM
    kQLSettingsFieldCount
};

struct QLSettingsData {
    using String = PMString;
    using Bool = bool16;
    using Port = int32;

#define QL_FIELD_MEMBER(Kind, Name, Default, Flags) Kind Name{Default};
    QL_SETTINGS_FIELDS(QL_FIELD_MEMBER)
#undef QL_FIELD_MEMBER

    friend bool operator==(const QLSettingsData&, const QLSettingsData&) = default;
};
