// The workspace's settings file.
//
// One file, by default $XDG_CONFIG_HOME/Quillon/settings (or
// ~/.config/Quillon/settings), holds the settings and the list of sent
// documents. It is a UTF-8 text, written only by the store:
//
//   QuillonSettings 1
//   # Quillon settings. Written by the program; edits are lost at its next save.
//   UserName=designer
//   Password=...
//   ...                                 (every IQLSettings field, one a line)
//   ShowStatusOnSend=true
//   Path=12,/Users/designer/Docs/Flyer.indd
//   Path=-1,/Users/designer/Docs/Line\nbreak.indd
//   End
//
// - The first line names the format and its version; another version is not
//   read.
// - "Key=value": the key is the field's name; the value is everything after
//   the first "=". Texts are kept byte for byte, with "\\", "\n" and "\r"
//   standing for backslash, line feed and carriage return. Booleans are
//   "true" or "false", ports decimal numbers from 0 to 65535.
// - "Path=<project id>,<path>": one entry of the sent-document list per line,
//   in list order; the path is escaped like any text.
// - "End" closes the file; a file without it is incomplete.
// - Blank lines and lines starting with "#" are ignored, and so are unknown
//   keys. A field that is missing keeps its default. A field given twice, a
//   malformed line or value, or a missing End makes the whole file invalid.
//
// The file holds the passwords as they are (the plug-in needs them in clear
// to log in); it is created readable by its owner only (0600), in a folder
// made 0700 when the store creates it.
#include "store/QLSettingsFormat.h"

#include <bitset>

#include "store/api/QLRecordText.h"
#include "store/api/QLSettingsPort.h"

namespace {

constexpr std::string_view kKind = "QuillonSettings";
constexpr std::string_view kPathKey = "Path";

// The value of each kind of field as the file holds it.
std::string FormatString(const PMString& v) { return QLRecordText::Escape(v.GetUTF8String()); }
std::string FormatBool(bool16 v) { return QLRecordText::FormatBool(v); }
std::string FormatPort(int32 v) { return std::to_string(v); }

bool ParseString(std::string_view text, PMString& v) {
    std::string raw;
    if (!QLRecordText::Unescape(text, raw)) return false;
    v = PMString(raw);
    return true;
}
bool ParseBool(std::string_view text, bool16& v) { return QLRecordText::ParseBool(text, v); }
// A number that is no port number is a damaged value like any other.
bool ParsePort(std::string_view text, int32& v) { return QLSettingsPort::Parse(text, v); }

std::string ParsePath(std::string_view value, K2Vector<QLDocumentPathEntry>& paths) {
    const size_t comma = value.find(',');
    if (comma == std::string_view::npos) return "a Path line without a project id";
    QLDocumentPathEntry entry;
    if (!QLRecordText::ParseInteger(value.substr(0, comma), entry.projectID)) return "a bad project id in a Path line";
    std::string raw;
    if (!QLRecordText::Unescape(value.substr(comma + 1), raw)) return "a bad escape in a Path line";
    entry.path = PMString(raw);
    paths.push_back(std::move(entry));
    return {};
}

}  // namespace

std::string QLSettingsFormat::Format(const QLSettingsData& settings, const K2Vector<QLDocumentPathEntry>& paths) {
    std::string out;
    QLRecordText::AppendHeader(out, kKind, kVersion);
    out += "# Quillon settings. Written by the program; edits are lost at its next save.\n";
#define QL_FORMAT_FIELD(Kind, Name, Default, Flags) \
    QLRecordText::AppendField(out, #Name, Format##Kind(settings.Name));
    QL_SETTINGS_FIELDS(QL_FORMAT_FIELD)
#undef QL_FORMAT_FIELD
    for (const auto& entry : paths)
        QLRecordText::AppendField(
            out, kPathKey, std::to_string(entry.projectID) + "," + QLRecordText::Escape(entry.path.GetUTF8String()));
    QLRecordText::AppendEnd(out);
    return out;
}

bool QLSettingsFormat::Parse(std::string_view text, QLSettingsData& settings, K2Vector<QLDocumentPathEntry>& paths,
                             std::string& error) {
    QLSettingsData readSettings;
    K2Vector<QLDocumentPathEntry> readPaths;
    std::bitset<kQLSettingsFieldCount> seen;
    const auto onField = [&](std::string_view key, std::string_view value) -> std::string {
        if (key == kPathKey) return ParsePath(value, readPaths);
#define QL_PARSE_FIELD(Kind, Name, Default, Flags)                                       \
    if (key == #Name) {                                                                  \
        if (seen.test(kQLField##Name)) return "the field " #Name " is given twice";      \
        seen.set(kQLField##Name);                                                        \
        if (!Parse##Kind(value, readSettings.Name)) return "a bad value for " #Name;     \
        return {};                                                                       \
    }
        QL_SETTINGS_FIELDS(QL_PARSE_FIELD)
#undef QL_PARSE_FIELD
        return {};  // a key this version does not know
    };
    if (!QLRecordText::ReadRecord(text, kKind, kVersion, onField, error)) return false;
    settings = std::move(readSettings);
    paths = std::move(readPaths);
    return true;
}
