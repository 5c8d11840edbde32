#include "qlhost/commands/SettingsField.h"

#include <array>

#include "qlhost/console/AddressMask.h"
#include "store/api/QLSettingsPort.h"

namespace {

using F = SettingsField;

constexpr F::Storage StorageOf(unsigned flags) {
    return (flags & kQLSettingByCommand) != 0 ? F::kByCommand : F::kDirect;
}
constexpr bool SecretOf(unsigned flags) { return (flags & kQLSettingSecret) != 0; }

constexpr F String(std::string_view name, PMString (IQLSettings::*get)() const,
                   void (IQLSettings::*set)(const PMString&), unsigned flags) {
    F f{name, F::kString, StorageOf(flags), SecretOf(flags)};
    f.getString = get;
    f.setString = set;
    return f;
}

constexpr F Bool(std::string_view name, bool16 (IQLSettings::*get)() const, void (IQLSettings::*set)(bool16),
                 unsigned flags) {
    F f{name, F::kBool, StorageOf(flags), SecretOf(flags)};
    f.getBool = get;
    f.setBool = set;
    return f;
}

constexpr F Port(std::string_view name, int32 (IQLSettings::*get)() const, void (IQLSettings::*set)(int32),
                 unsigned flags) {
    F f{name, F::kPort, StorageOf(flags), SecretOf(flags)};
    f.getInt = get;
    f.setInt = set;
    return f;
}

#define QL_FIELD_ROW(Kind, Name, Default, Flags) Kind(#Name, &IQLSettings::Get##Name, &IQLSettings::Set##Name, Flags),
const std::array kFields = {QL_SETTINGS_FIELDS(QL_FIELD_ROW)};
#undef QL_FIELD_ROW

}  // namespace

std::span<const SettingsField> SettingsField::All() { return kFields; }

const SettingsField* SettingsField::Find(std::string_view name) {
    for (const SettingsField& f : kFields)
        if (f.name == name) return &f;
    return nullptr;
}

std::string SettingsField::Show(const IQLSettings& s) const {
    switch (kind) {
        case kString: {
            const PMString value = (s.*getString)();
            if (secret) return value.IsEmpty() ? std::string() : std::string("********");
            // An address may carry a password of its own (http://user:secret@host).
            return MaskAddressPasswords(value.GetUTF8String());
        }
        case kBool: return (s.*getBool)() ? "1" : "0";
        case kPort: return std::to_string((s.*getInt)());
    }
    return std::string();
}

bool SettingsField::Parse(std::string_view text, Value& value) const {
    switch (kind) {
        case kString: {
            PMString s(text);
            s.SetTranslatable(false);  // a value typed by the user, never a message key
            value = s;
            return true;
        }
        case kBool:
            if (text == "1" || text == "true") {
                value = kTrue;
                return true;
            }
            if (text == "0" || text == "false") {
                value = kFalse;
                return true;
            }
            return false;
        case kPort: {
            int32 port = 0;
            if (!QLSettingsPort::Parse(text, port)) return false;
            value = port;
            return true;
        }
    }
    return false;
}

std::string_view SettingsField::Accepts() const {
    switch (kind) {
        case kString: return "any text";
        case kBool: return "0, 1, true or false";
        case kPort: return "a port number from 0 to 65535";
    }
    return "";
}

void SettingsField::Set(IQLSettings& s, const Value& value) const {
    switch (kind) {
        case kString: (s.*setString)(std::get<PMString>(value)); break;
        case kBool: (s.*setBool)(std::get<bool16>(value)); break;
        case kPort: (s.*setInt)(std::get<int32>(value)); break;
    }
}

void SettingsField::Copy(const IQLSettings& from, IQLSettings& to) const {
    switch (kind) {
        case kString: (to.*setString)((from.*getString)()); break;
        case kBool: (to.*setBool)((from.*getBool)()); break;
        case kPort: (to.*setInt)((from.*getInt)()); break;
    }
}
