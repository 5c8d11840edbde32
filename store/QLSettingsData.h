#pragma once
// The values of IQLSettings as one value type, with the list of fields that
// the store's implementations, the settings command and the settings file
// are generated from.
#include "host/sdk/PMString.h"

// Every settings field, in file order: X(Type, Name, default, byCommand).
// Type is String, Bool or Int. byCommand is false for the proxy and FTP
// fields: kQLSetSettingsCmdBoss leaves them alone, the FTP and proxy dialogs
// set them directly on the workspace.
#define QL_SETTINGS_FIELDS(X)                             \
    X(String, UserName, "", true)                         \
    X(String, Password, "", true)                         \
    X(String, ServerURL, "", true)                        \
    X(String, SendTo, "Quillon", true)                    \
    X(String, FolderPath, "", true)                       \
    X(String, IDServerPath, "", true)                     \
    X(String, DefaultStatus, "", true)                    \
    X(String, DefaultPreset, "[High Quality Print]", true) \
    X(Bool, AutomaticRelink, kFalse, true)                \
    X(Bool, ChangeStatusOnOpen, kFalse, true)             \
    X(String, ChangeStatusTo, "", true)                   \
    X(Bool, UseProxy, kFalse, true)                       \
    X(String, ProxyAddress, "", false)                    \
    X(Int, ProxyPort, 8080, false)                        \
    X(Bool, ProxyAuthentication, kFalse, false)           \
    X(String, ProxyUserName, "", false)                   \
    X(String, ProxyPassword, "", false)                   \
    X(String, FTPHost, "", false)                         \
    X(Int, FTPPort, 21, false)                            \
    X(String, FTPFolder, "/", false)                      \
    X(Bool, FTPAuthentication, kFalse, false)             \
    X(String, FTPUserName, "", false)                     \
    X(String, FTPPassword, "", false)                     \
    X(Bool, FTPActiveMode, kFalse, false)                 \
    X(Bool, ShowStatusOnSend, kTrue, true)

// The position of each field in QL_SETTINGS_FIELDS.
enum QLSettingsField {
#define QL_FIELD_ENUM(Type, Name, Default, ByCommand) kQLField##Name,
    QL_SETTINGS_FIELDS(QL_FIELD_ENUM)
#undef QL_FIELD_ENUM
    kQLSettingsFieldCount
};

struct QLSettingsData {
    using String = PMString;
    using Bool = bool16;
    using Int = int32;

#define QL_FIELD_MEMBER(Type, Name, Default, ByCommand) Type Name{Default};
    QL_SETTINGS_FIELDS(QL_FIELD_MEMBER)
#undef QL_FIELD_MEMBER

    friend bool operator==(const QLSettingsData&, const QLSettingsData&) = default;
};
