/*
 * Formats one tab-separated line per request and appends it to the log file under a mutex,
 * flushing after each line. Open must succeed first; Record on a log that is not open builds the
 * line and then drops it. The target passes through MaskPasswords before Field escapes it, so
 * masking works on the raw query text.
 */
#include "qlserver/AccessLog.h"

#include <httplib.h>

#include <array>

#include "qlserver/Text.h"
#include "qlserver/UtcTime.h"

namespace qlserver {
namespace {

// This order sets the order of the header fields on each line.
constexpr std::array<const char*, 8> kClientHeaders = {
    "OS", "ScreenResolution", "InDesignVersion", "UserName", "WorkStation", "CPUDetails", "RAM", "CSType"};

std::string Field(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // The backslash is doubled so that the escapes written here stay distinct from text. For
        // example, a tab byte becomes \t and byte 0x01 becomes \x01. Bytes from 0x80 up pass
        // unchanged.
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        } else {
            out += ch;
        }
    }
    return out;
}

bool IsPasswordKey(std::string_view key) {
    // The key is URL-decoded, with '+' as a space, then lowercased, so "PassWord" and "pass%77ord"
    // also match.
    return Text::Lower(httplib::detail::decode_url(std::string(key), true)) == "password";
}

}  // namespace

bool AccessLog::Open(const std::filesystem::path& file, std::string& error) {
    file_.reset(std::fopen(file.c_str(), "a"));
    if (!file_) error = "cannot open the access log " + file.string();
    return file_ != nullptr;
}

std::string AccessLog::MaskPasswords(std::string_view target) {
    const std::size_t question = target.find('?');
    // A target with no query is returned unchanged.
    if (question == std::string_view::npos) return std::string(target);
    std::string out(target.substr(0, question + 1));
    std::string_view query = target.substr(question + 1);
    while (true) {
        const std::size_t amp = query.find('&');
        const std::string_view piece = query.substr(0, amp);
        const std::size_t equals = piece.find('=');
        // For a piece without '=', equals is npos and the whole piece is the key; a password key
        // then gets "=***" appended. Empty pieces from "&&" are kept as they are.
        if (IsPasswordKey(piece.substr(0, equals)))
            out += std::string(piece.substr(0, equals)) + "=***";
        else
            out += piece;
        if (amp == std::string_view::npos) break;
        out += '&';
        query.remove_prefix(amp + 1);
    }
    return out;
}

void AccessLog::Record(const httplib::Request& request, int status, std::string_view notes) {
    std::string line = UtcTime::Now() + "\t" + Field(request.method) + "\t" + Field(MaskPasswords(request.target)) +
                       "\t" + std::to_string(status) + "\t" + (notes.empty() ? "-" : Field(notes));
    for (const char* name : kClientHeaders) {
        const auto [first, last] = request.headers.equal_range(name);
        for (auto it = first; it != last; ++it) line += "\t" + Field(it->first + ": " + it->second);
    }
    line += "\n";
    // The line is built before locking, so the lock covers only the write and flush.
    std::lock_guard lock(mutex_);
    if (!file_) return;
    std::fputs(line.c_str(), file_.get());
    std::fflush(file_.get());
}

}  // namespace qlserver
