#include "quillonui/outbox/QLOutboxRecord.h"

#include <array>
#include <cctype>
#include <charconv>

namespace {

constexpr std::string_view kKind = "QuillonOutboxEntry";
constexpr std::string_view kEnd = "End";

std::string Escape(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (const char c : raw) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

bool Unescape(std::string_view escaped, std::string& out) {
    std::string text;
    for (size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '\\') {
            text += escaped[i];
            continue;
        }
        if (++i == escaped.size()) return false;
        switch (escaped[i]) {
            case '\\': text += '\\'; break;
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            default: return false;
        }
    }
    out = std::move(text);
    return true;
}

bool ParseTime(std::string_view text, int64& value) {
    if (text.empty() || text.front() == '+') return false;
    int64 parsed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string QLOutboxRecord::Format() const {
    std::string out = std::string(kKind) + " " + std::to_string(kVersion) + "\n";
    const auto field = [&out](std::string_view key, std::string_view value) {
        out.append(key).append("=").append(value).append("\n");
    };
    field("Target", Escape(target));
    field("Address", Escape(AddressWithoutPassword(address)));
    field("Project", Escape(projectID));
    field("Status", Escape(statusID));
    field("Pages", Escape(pages));
    field("File", Escape(fileName));
    field("Reason", Escape(reason));
    field("FailedAt", std::to_string(failedAt));
    out.append(kEnd).append("\n");
    return out;
}

std::optional<QLOutboxRecord> QLOutboxRecord::Parse(std::string_view text, std::string& error) {
    if (text.size() > kMaxBytes) {
        error = "the record is larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    QLOutboxRecord record;
    std::string* const texts[] = {&record.target, &record.address, &record.projectID, &record.statusID,
                                  &record.pages,  &record.fileName, &record.reason};
    constexpr std::array<std::string_view, 8> keys = {"Target", "Address", "Project", "Status",
                                                      "Pages",  "File",    "Reason",  "FailedAt"};
    std::array<bool, keys.size()> seen{};
    size_t pos = 0;
    int lineNo = 0;
    bool ended = false;
    const auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (pos < text.size()) {
        const size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) {
            ++lineNo;
            return fail("the line has no line end");
        }
        const std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        if (lineNo == 1) {
            if (line != std::string(kKind) + " " + std::to_string(kVersion)) return fail("not an outbox record of version " + std::to_string(kVersion));
            continue;
        }
        if (ended) return fail("text after the End line");
        if (line == kEnd) {
            ended = true;
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) return fail("not a Key=value line");
        const std::string_view key = line.substr(0, eq);
        const std::string_view value = line.substr(eq + 1);
        size_t index = 0;
        while (index < keys.size() && keys[index] != key) ++index;
        if (index == keys.size()) return fail("an unknown key");
        if (seen[index]) return fail("a key given twice");
        seen[index] = true;
        if (index == keys.size() - 1) {
            if (!ParseTime(value, record.failedAt)) return fail("not a time");
        } else if (!Unescape(value, *texts[index])) {
            return fail("a bad escape");
        }
    }
    if (lineNo == 0) {
        error = "the record is empty";
        return std::nullopt;
    }
    if (!ended) {
        error = "the record is incomplete (no End line)";
        return std::nullopt;
    }
    for (size_t i = 0; i < keys.size(); ++i)
        if (!seen[i]) {
            error = "the record has no " + std::string(keys[i]);
            return std::nullopt;
        }
    if (!IsSafeFileName(record.fileName)) {
        error = "the record's file name is not a plain file name";
        return std::nullopt;
    }
    return record;
}

std::string QLOutboxRecord::AddressWithoutPassword(std::string_view address) {
    std::string out(address);
    // The authority: after "scheme://" up to the first "/", "?" or "#".
    const size_t scheme = out.find("://");
    if (scheme != std::string::npos) {
        const size_t start = scheme + 3;
        const size_t end = out.find_first_of("/?#", start);
        const size_t authorityEnd = end == std::string::npos ? out.size() : end;
        const size_t at = out.rfind('@', authorityEnd == 0 ? 0 : authorityEnd - 1);
        if (at != std::string::npos && at >= start && at < authorityEnd) out.erase(start, at + 1 - start);
    }
    const size_t query = out.find('?');
    if (query == std::string::npos) return out;
    const size_t fragment = out.find('#', query);
    const std::string head = out.substr(0, query);
    const std::string params = out.substr(query + 1, fragment == std::string::npos ? std::string::npos : fragment - query - 1);
    const std::string tail = fragment == std::string::npos ? std::string() : out.substr(fragment);
    std::string kept;
    for (size_t pos = 0; pos <= params.size();) {
        const size_t amp = params.find('&', pos);
        const std::string param = params.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
        const std::string name = param.substr(0, param.find('='));
        if (!EqualsNoCase(name, "password")) {
            if (!kept.empty()) kept += '&';
            kept += param;
        }
        if (amp == std::string::npos) break;
        pos = amp + 1;
    }
    return kept.empty() ? head + tail : head + "?" + kept + tail;
}

bool QLOutboxRecord::IsSafeFileName(std::string_view name) {
    // A leading dot is refused too: the entry's record and the checked
    // writer's temporary files are dot files.
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}
