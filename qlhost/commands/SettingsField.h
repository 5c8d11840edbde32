#pragma once
// The fields of IQLSettings (QL_SETTINGS_FIELDS) as the host program shows
// and sets them, in the order of the list.
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "store/api/IQLSettings.h"

struct SettingsField {
    enum Kind { kString, kBool, kPort };
    // How a new value is stored: through kQLSetSettingsCmdBoss, or straight
    // on the workspace's settings as the FTP and proxy dialogs do.
    enum Storage { kByCommand, kDirect };
    using Value = std::variant<PMString, bool16, int32>;

    std::string_view name;
    Kind kind;
    Storage storage;
    bool secret;  // a password: never printed
    PMString (IQLSettings::*getString)() const = nullptr;
    void (IQLSettings::*setString)(const PMString&) = nullptr;
    bool16 (IQLSettings::*getBool)() const = nullptr;
    void (IQLSettings::*setBool)(bool16) = nullptr;
    int32 (IQLSettings::*getInt)() const = nullptr;
    void (IQLSettings::*setInt)(int32) = nullptr;

    // Every field, in the order of QL_SETTINGS_FIELDS.
    static std::span<const SettingsField> All();
    // The field of that exact (case-sensitive) name, or null.
    static const SettingsField* Find(std::string_view name);

    // The value as printed: booleans 0 or 1, numbers in decimal, texts as
    // they are but for the password of an address (MaskAddressPasswords); a
    // secret shows as "********" when set and "" when empty.
    std::string Show(const IQLSettings& settings) const;
    // Reads a value from its text: any text for a string, 0, 1, true or
    // false for a boolean, a decimal port number (QLSettingsPort) for a port.
    bool Parse(std::string_view text, Value& value) const;
    // What Parse accepts, for messages.
    std::string_view Accepts() const;
    void Set(IQLSettings& settings, const Value& value) const;
    void Copy(const IQLSettings& from, IQLSettings& to) const;
};
