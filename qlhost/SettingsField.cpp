/*
 * Holds a fixed table that binds each setting's printed name, kind, storage and secrecy to a
 * getter and setter on IQLSettings, reached through member-function pointers. Find looks a field
 * up by name. Show, Parse, Accepts, Set and Copy then switch on the field's kind and use the one
 * pointer pair that matches it. Parse fills a Value variant that Set reads back, so a value must
 * be parsed and set through the same field.
 */
#include "qlhost/SettingsField.h"

#include <array>
#include <charconv>

namespace {

using F = SettingsField;

// Only the string pair of pointers is filled here; every method reaches a field's accessors
// through the pair that matches its kind.
constexpr F Str(std::string_view name, PMString (IQLSettings::*get)() const, void (IQLSettings::*set)(const PMString&),
                F::Storage storage, bool secret = false) {
    F f{name, F::kString, storage, secret};
    f.getString = get;
    f.setString = set;
    return f;
}

constexpr F Bool(std::string_view name, bool16 (IQLSettings::*get)() const, void (IQLSettings::*set)(bool16),
                 F::Storage storage) {
    F f{name, F::kBool, storage, false};
    f.getBool = get;
    f.setBool = set;
    return f;
}

constexpr F Port(std::string_view name, int32 (IQLSettings::*get)() const, void (IQLSettings::*set)(int32),
                 F::Storage storage) {
    F f{name, F::kPort, storage, false};
    f.getInt = get;
    f.setInt = set;
    return f;
}

// QL_FIELD_ACCESS(Password) expands to "Password", &IQLSettings::GetPassword,
// &IQLSettings::SetPassword, so a field's printed name always matches its accessors' names.
#define QL_FIELD_ACCESS(Name) #Name, &IQLSettings::Get##Name, &IQLSettings::Set##Name

// The settings command stores every field but the proxy address, port and
// login and the FTP fields; those are set directly, as their dialogs do.
const std::array kFields = {
    Str(QL_FIELD_ACCESS(UserName), F::kByCommand),
    Str(QL_FIELD_ACCESS(Password), F::kByCommand, true),
    Str(QL_FIELD_ACCESS(ServerURL), F::kByCommand),
    Str(QL_FIELD_ACCESS(SendTo), F::kByCommand),
    Str(QL_FIELD_ACCESS(FolderPath), F::kByCommand),
    Str(QL_FIELD_ACCESS(IDServerPath), F::kByCommand),
    Str(QL_FIELD_ACCESS(DefaultStatus), F::kByCommand),
    Str(QL_FIELD_ACCESS(DefaultPreset), F::kByCommand),
    Bool(QL_FIELD_ACCESS(AutomaticRelink), F::kByCommand),
    Bool(QL_FIELD_ACCESS(ChangeStatusOnOpen), F::kByCommand),
    Str(QL_FIELD_ACCESS(ChangeStatusTo), F::kByCommand),
    Bool(QL_FIELD_ACCESS(UseProxy), F::kByCommand),
    Str(QL_FIELD_ACCESS(ProxyAddress), F::kDirect),
    Port(QL_FIELD_ACCESS(ProxyPort), F::kDirect),
    Bool(QL_FIELD_ACCESS(ProxyAuthentication), F::kDirect),
    Str(QL_FIELD_ACCESS(ProxyUserName), F::kDirect),
    Str(QL_FIELD_ACCESS(ProxyPassword), F::kDirect, true),
    Str(QL_FIELD_ACCESS(FTPHost), F::kDirect),
    Port(QL_FIELD_ACCESS(FTPPort), F::kDirect),
    Str(QL_FIELD_ACCESS(FTPFolder), F::kDirect),
    Bool(QL_FIELD_ACCESS(FTPAuthentication), F::kDirect),
    Str(QL_FIELD_ACCESS(FTPUserName), F::kDirect),
    Str(QL_FIELD_ACCESS(FTPPassword), F::kDirect, true),
    Bool(QL_FIELD_ACCESS(FTPActiveMode), F::kDirect),
    Bool(QL_FIELD_ACCESS(ShowStatusOnSend), F::kByCommand),
};

#undef QL_FIELD_ACCESS

}  // namespace

std::span<const SettingsField> SettingsField::All() { return kFields; }

// Linear search over the 26 entries with an exact, case-sensitive match; the first match is
// returned, and an unknown name gives nullptr.
const SettingsField* SettingsField::Find(std::string_view name) {
    for (const SettingsField& f : kFields)
        if (f.name == name) return &f;
    return nullptr;
}

std::string SettingsField::Show(const IQLSettings& s) const {
    switch (kind) {
        case kString: {
            const PMString value = (s.*getString)();
            // A secret value is never printed: an empty one shows as empty and any other as eight
            // asterisks, so the output tells only whether the value is set.
            if (secret) return value.IsEmpty() ? std::string() : std::string("********");
            return value.GetUTF8String();
        }
        // Prints 1 or 0, both of which Parse accepts back.
        case kBool: return (s.*getBool)() ? "1" : "0";
        case kPort: return std::to_string((s.*getInt)());
    }
    // Reached only when kind holds none of the three cases.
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
            // Only these four spellings are accepted, and case-sensitively, so "True" or "yes"
            // fails.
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
            int32 n = 0;
            const char* end = text.data() + text.size();
            const auto [p, ec] = std::from_chars(text.data(), end, n);
            // from_chars stops at the first non-digit, so p != end rejects "80x"; a leading '-'
            // does parse, so n < 0 rejects "-1"; "+80" and an empty text set ec; "65536" parses
            // but fails the upper bound.
            if (text.empty() || ec != std::errc() || p != end || n < 0 || n > 65535) return false;
            value = n;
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

// value must hold the alternative for this field's kind, as Parse on the same field produces; any
// other alternative makes std::get throw std::bad_variant_access.
void SettingsField::Set(IQLSettings& s, const Value& value) const {
    switch (kind) {
        case kString: (s.*setString)(std::get<PMString>(value)); break;
        case kBool: (s.*setBool)(std::get<bool16>(value)); break;
        case kPort: (s.*setInt)(std::get<int32>(value)); break;
    }
}

// Goes through the field's own getter and setter, so a secret field's real value is copied, not
// the masked text Show gives.
void SettingsField::Copy(const IQLSettings& from, IQLSettings& to) const {
    switch (kind) {
        case kString: (to.*setString)((from.*getString)()); break;
        case kBool: (to.*setBool)((from.*getBool)()); break;
        case kPort: (to.*setInt)((from.*getInt)()); break;
    }
}
