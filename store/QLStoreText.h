#pragma once
// The line-based text records the store writes: the workspace settings file
// and the serialised document data. A record is
//
//   <kind> <version>
//   Key=value
//   ...
//   End
//
// Lines end with "\n". Blank lines and lines starting with "#" are ignored.
// A value is everything after the first "=" of its line, kept byte for byte
// except that backslash, line feed and carriage return are written as "\\",
// "\n" and "\r"; no other escape exists. The "End" line marks a complete
// record, so a cut-off file is never taken for a valid one.
#include <functional>
#include <string>
#include <string_view>

#include "host/sdk/HostTypes.h"

class QLStoreText {
public:
    static std::string Escape(std::string_view raw);
    // False (and `out` unchanged) on an unknown escape or a trailing backslash.
    static bool Unescape(std::string_view escaped, std::string& out);

    static std::string FormatBool(bool16 value) { return value ? "true" : "false"; }
    // "true" or "false" only.
    static bool ParseBool(std::string_view text, bool16& value);
    // A decimal int32 with an optional "-"; nothing else on the line.
    static bool ParseInt32(std::string_view text, int32& value);

    static void AppendHeader(std::string& out, std::string_view kind, int version);
    // Appends "key=value\n"; `value` must already be escaped when it is a text.
    static void AppendField(std::string& out, std::string_view key, std::string_view value);
    static void AppendEnd(std::string& out);

    // Handles one field; answers an error text, or "" when the field is good.
    // `value` is still escaped.
    using FieldHandler = std::function<std::string(std::string_view key, std::string_view value)>;

    // Reads a record of the given kind and version, calling `onField` for
    // each field in order. On failure answers false with a reason in `error`
    // that names the line but never quotes its content (it may be a password).
    static bool ReadRecord(std::string_view text, std::string_view kind, int version, const FieldHandler& onField,
                           std::string& error);
};
