#pragma once
// The line-based text records of the store's files (the workspace settings
// file, the serialised document data) and of the plug-in's own records (the
// outbox's entries). A record is
//
//   <kind> <version>
//   Key=value
//   ...
//   End
//
// Lines end with "\n". A value is everything after the first "=" of its
// line, kept byte for byte except that backslash, line feed and carriage
// return are written as "\\", "\n" and "\r"; no other escape exists. The
// "End" line marks a complete record, so a cut-off file is never taken for a
// valid one.
//
// Read loosely (the store's files), blank lines and lines starting with "#"
// are ignored and the last line may lack its "\n". Read strictly, every line
// ends with "\n" and is the header, a Key=value line or End.
//
// Header only: the plug-in uses it without linking the store.
#include <charconv>
#include <concepts>
#include <functional>
#include <string>
#include <string_view>

#include "host/sdk/HostTypes.h"

class QLRecordText {
public:
    static std::string Escape(std::string_view raw) {
        std::string out;
        out.reserve(raw.size());
        for (const char c : raw) {
            switch (c) {
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                default: out += c;
            }
        }
        return out;
    }

    // False (and `out` unchanged) on an unknown escape or a trailing backslash.
    static bool Unescape(std::string_view escaped, std::string& out) {
        std::string result;
        result.reserve(escaped.size());
        for (size_t i = 0; i < escaped.size(); ++i) {
            if (escaped[i] != '\\') {
                result += escaped[i];
                continue;
            }
            if (++i == escaped.size()) return false;
            switch (escaped[i]) {
                case '\\': result += '\\'; break;
                case 'n': result += '\n'; break;
                case 'r': result += '\r'; break;
                default: return false;
            }
        }
        out = std::move(result);
        return true;
    }

    static std::string FormatBool(bool16 value) { return value ? "true" : "false"; }

    // "true" or "false" only.
    static bool ParseBool(std::string_view text, bool16& value) {
        if (text == "true") value = kTrue;
        else if (text == "false") value = kFalse;
        else return false;
        return true;
    }

    // A decimal integer with an optional "-"; nothing else on the line. False
    // (and `value` unchanged) when it does not fit.
    template <std::integral Int>
    static bool ParseInteger(std::string_view text, Int& value) {
        if (text.empty() || text.front() == '+') return false;
        Int parsed = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (ec != std::errc() || end != text.data() + text.size()) return false;
        value = parsed;
        return true;
    }

    static void AppendHeader(std::string& out, std::string_view kind, int version) {
        out += kind;
        out += ' ';
        out += std::to_string(version);
        out += '\n';
    }

    // Appends "key=value\n"; `value` must already be escaped when it is a text.
    static void AppendField(std::string& out, std::string_view key, std::string_view value) {
        out += key;
        out += '=';
        out += value;
        out += '\n';
    }

    static void AppendEnd(std::string& out) {
        out += kEndLine;
        out += '\n';
    }

    // Each answers an error text, or "" when its line is good.
    using HeaderCheck = std::function<std::string(std::string_view line)>;
    // `value` is still escaped.
    using FieldHandler = std::function<std::string(std::string_view key, std::string_view value)>;

    struct Reading {
        HeaderCheck header;
        FieldHandler field;
        bool strict = false;
    };

    // The header check of a record of `kind` in `version` and no other,
    // which tells a wrong kind from another version.
    static std::string CheckHeader(std::string_view line, std::string_view kind, int version) {
        if (line.size() <= kind.size() || line.substr(0, kind.size()) != kind || line[kind.size()] != ' ')
            return "not a " + std::string(kind) + " record";
        int found = 0;
        if (!ParseInteger(line.substr(kind.size() + 1), found)) return "unreadable format version";
        if (found != version)
            return "format version " + std::to_string(found) + ", but this program reads version " +
                   std::to_string(version);
        return {};
    }

    // Reads a record, calling the header check for its first line and the
    // field handler for each field in order. On failure answers false with a
    // reason in `error` that names the line but never quotes its content (it
    // may be a password).
    static bool ReadRecord(std::string_view text, const Reading& reading, std::string& error) {
        size_t pos = 0;
        int lineNo = 0;
        bool ended = false;
        const auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        while (pos < text.size()) {
            const size_t eol = text.find('\n', pos);
            ++lineNo;
            if (eol == std::string_view::npos && reading.strict) return fail("the line has no line end");
            const std::string_view line =
                text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
            pos = eol == std::string_view::npos ? text.size() : eol + 1;

            if (lineNo == 1) {
                if (const std::string why = reading.header(line); !why.empty()) return fail(why);
                continue;
            }
            if (!reading.strict && (line.empty() || line.front() == '#')) continue;
            if (ended) return fail("text after the End line");
            if (line == kEndLine) {
                ended = true;
                continue;
            }
            const size_t eq = line.find('=');
            if (eq == std::string_view::npos || eq == 0) return fail("not a Key=value line");
            if (const std::string why = reading.field(line.substr(0, eq), line.substr(eq + 1)); !why.empty())
                return fail(why);
        }
        if (lineNo == 0) {
            error = "the file is empty";
            return false;
        }
        if (!ended) {
            error = "the record is incomplete (no End line)";
            return false;
        }
        return true;
    }

    // A loosely read record of the given kind and version.
    static bool ReadRecord(std::string_view text, std::string_view kind, int version, const FieldHandler& onField,
                           std::string& error) {
        const Reading reading{[kind, version](std::string_view line) { return CheckHeader(line, kind, version); },
                              onField};
        return ReadRecord(text, reading, error);
    }

private:
    static constexpr std::string_view kEndLine = "End";
};
