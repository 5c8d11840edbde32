/*
 * Writes and reads an outbox entry's record as QLRecordText lines: Format emits a header of kKind
 * and kVersion and eight fields in a fixed order, and Parse accepts only that header and exactly
 * those eight keys, each once, refusing oversized, empty or incomplete text.
 * AddressWithoutPassword removes the user info and password query parameters from an address;
 * Format applies it on every write. IsSafeFileName keeps the stored PDF name inside its entry
 * folder.
 */
#include "quillonui/outbox/QLOutboxRecord.h"

#include <array>
#include <cctype>

#include "store/api/QLRecordText.h"

namespace {

constexpr std::string_view kKind = "QuillonOutboxEntry";

// Compares ASCII letters case-insensitively, so "PASSWORD" and "Password" match.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string QLOutboxRecord::Format() const {
    std::string out;
    QLRecordText::AppendHeader(out, kKind, kVersion);
    QLRecordText::AppendField(out, "Target", QLRecordText::Escape(target));
    QLRecordText::AppendField(out, "Address", QLRecordText::Escape(AddressWithoutPassword(address)));
    QLRecordText::AppendField(out, "Project", QLRecordText::Escape(projectID));
    QLRecordText::AppendField(out, "Status", QLRecordText::Escape(statusID));
    QLRecordText::AppendField(out, "Pages", QLRecordText::Escape(pages));
    QLRecordText::AppendField(out, "File", QLRecordText::Escape(fileName));
    QLRecordText::AppendField(out, "Reason", QLRecordText::Escape(reason));
    QLRecordText::AppendField(out, "FailedAt", std::to_string(failedAt));
    QLRecordText::AppendEnd(out);
    return out;
}

std::optional<QLOutboxRecord> QLOutboxRecord::Parse(std::string_view text, std::string& error) {
    // Checked first, so an oversized text is refused before any field is read.
    if (text.size() > kMaxBytes) {
        error = "the record is larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    if (text.empty()) {
        error = "the record is empty";
        return std::nullopt;
    }
    QLOutboxRecord record;
    // texts[i] belongs to keys[i] for the first seven keys; the eighth, FailedAt, is an integer
    // and is handled apart.
    std::string* const texts[] = {&record.target, &record.address, &record.projectID, &record.statusID,
                                  &record.pages,  &record.fileName, &record.reason};
    constexpr std::array<std::string_view, 8> keys = {"Target", "Address", "Project", "Status",
                                                      "Pages",  "File",    "Reason",  "FailedAt"};
    std::array<bool, keys.size()> seen{};
    QLRecordText::Reading reading;
    reading.strict = true;
    // The header line must equal "QuillonOutboxEntry " followed by kVersion exactly, so a record
    // of another version is refused, not converted.
    reading.header = [header = std::string(kKind) + " " + std::to_string(kVersion)](std::string_view line) {
        return line == header ? std::string() : "not an outbox record of version " + std::to_string(kVersion);
    };
    reading.field = [&](std::string_view key, std::string_view value) -> std::string {
        size_t index = 0;
        while (index < keys.size() && keys[index] != key) ++index;
        if (index == keys.size()) return "an unknown key";
        // A repeated key is an error; a later value never replaces an earlier one.
        if (seen[index]) return "a key given twice";
        seen[index] = true;
        if (index == keys.size() - 1) return QLRecordText::ParseInteger(value, record.failedAt) ? "" : "not a time";
        return QLRecordText::Unescape(value, *texts[index]) ? "" : "a bad escape";
    };
    if (!QLRecordText::ReadRecord(text, reading, error)) return std::nullopt;
    // All eight keys are required, so an empty value must still be written, as Format does.
    for (size_t i = 0; i < keys.size(); ++i)
        if (!seen[i]) {
            error = "the record has no " + std::string(keys[i]);
            return std::nullopt;
        }
    // Checked again here because the record is read back from disk and FindIn joins this name to
    // the entry's folder.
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
        // rfind from the authority's last character finds the last "@" in it, so user info
        // containing "@" is cut whole, while an "@" in the path is never taken.
        const size_t at = out.rfind('@', authorityEnd == 0 ? 0 : authorityEnd - 1);
        if (at != std::string::npos && at >= start && at < authorityEnd) out.erase(start, at + 1 - start);
    }
    // Query parameters named password in any case are dropped, e.g. "?x=1&Password=s#f" keeps
    // "?x=1#f".
    const size_t query = out.find('?');
    if (query == std::string::npos) return out;
    const size_t fragment = out.find('#', query);
    const std::string head = out.substr(0, query);
    const std::string params = out.substr(query + 1, fragment == std::string::npos ? std::string::npos : fragment - query - 1);
    const std::string tail = fragment == std::string::npos ? std::string() : out.substr(fragment);
    std::string kept;
    // pos <= size lets an empty last parameter after a trailing "&" be handled too.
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
    // When no parameter is left, the "?" is dropped as well.
    return kept.empty() ? head + tail : head + "?" + kept + tail;
}

bool QLOutboxRecord::IsSafeFileName(std::string_view name) {
    // A leading dot is refused too: the entry's record and the checked
    // writer's temporary files are dot files.
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}
