#pragma once
// The list of the plug-in's settings fields. IQLSettings's accessors, the
// store's values and settings file, and the host program's "prefs" commands
// are all made from it, so a field is added or changed here only.
#include "host/sdk/HostTypes.h"

// How a field is stored and shown; the fourth column of QL_SETTINGS_FIELDS.
enum QLSettingsFieldFlags : unsigned {
    // Set straight on the workspace's settings, as the FTP and proxy dialogs
    // do; kQLSetSettingsCmdBoss leaves the field alone.
    kQLSettingDirect = 0,
    // Stored by kQLSetSettingsCmdBoss.
    kQLSettingByCommand = 1u << 0,
    // A password: never shown, and kept in the desktop keyring where there
    // is one.
    kQLSettingSecret = 1u << 1,
};

// Every settings field, in file order: X(Kind, Name, Default, Flags).
// Kind is String (a PMString), Bool (a bool16) or Port (an int32 from 0 to
// 65535, QLSettingsPort).
#define QL_SETTINGS_FIELDS(X)                                                  \
    X(String, UserName, "", kQLSettingByCommand)                               \
    X(String, Password, "", kQLSettingByCommand | kQLSettingSecret)            \
    X(String, ServerURL, "", kQLSettingByCommand)                              \
    /* "Quillon", "Folder", "InDesign Server" or "FTP Server" */               \
    X(String, SendTo, "Quillon", kQLSettingByCommand)                          \
    X(String, FolderPath, "", kQLSettingByCommand)                             \
    X(String, IDServerPath, "", kQLSettingByCommand)                           \
    X(String, DefaultStatus, "", kQLSettingByCommand)                          \
    X(String, DefaultPreset, "[High Quality Print]", kQLSettingByCommand)      \
    X(Bool, AutomaticRelink, kFalse, kQLSettingByCommand)                      \
    X(Bool, ChangeStatusOnOpen, kFalse, kQLSettingByCommand)                   \
    X(String, ChangeStatusTo, "", kQLSettingByCommand)                         \
    X(Bool, UseProxy, kFalse, kQLSettingByCommand)                             \
    X(String, ProxyAddress, "", kQLSettingDirect)                              \
    X(Port, ProxyPort, 8080, kQLSettingDirect)                                 \
    X(Bool, ProxyAuthentication, kFalse, kQLSettingDirect)                     \
    X(String, ProxyUserName, "", kQLSettingDirect)                             \
    X(String, ProxyPassword, "", kQLSettingDirect | kQLSettingSecret)          \
    X(String, FTPHost, "", kQLSettingDirect)                                   \
    X(Port, FTPPort, 21, kQLSettingDirect)                                     \
    X(String, FTPFolder, "/", kQLSettingDirect)                                \
    X(Bool, FTPAuthentication, kFalse, kQLSettingDirect)                       \
    X(String, FTPUserName, "", kQLSettingDirect)                               \
    X(String, FTPPassword, "", kQLSettingDirect | kQLSettingSecret)            \
    X(Bool, FTPActiveMode, kFalse, kQLSettingDirect)                           \
    X(Bool, ShowStatusOnSend, kTrue, kQLSettingByCommand)
