#pragma once
// What the outbox keeps of one failed send beside its PDF: enough to send
// the PDF again with the settings of the time of the retry. It never holds
// a password: the address is kept without any "user:password@" part and
// without "password=" parameters.
//
// The record file is a QLRecordText record, read strictly:
//
//   QuillonOutboxEntry 1
//   Target=Quillon
//   Address=http://proof.example.com
//   Project=12
//   Status=3
//   Pages=1-2
//   File=Brochure.pdf
//   Reason=Upload Failed
//   FailedAt=1718000000000
//   End
//
// Every line ends with "\n"; no blank or comment lines. Every key exactly
// once, in any order; no other key. A value is everything after the first
// "=", with backslash, line feed and carriage return written as "\\", "\n"
// and "\r". FailedAt is the host clock's local time in milliseconds. A
// record without its End line is incomplete, never taken.
#include <optional>
#include <string>
#include <string_view>

#include "host/sdk/HostTypes.h"

class QLOutboxRecord {
public:
    static constexpr int kVersion = 1;
    // The largest record file read; a larger file is damaged.
    static constexpr size_t kMaxBytes = 64 * 1024;

    std::string target;     // the send target's text (SendTo)
    std::string address;    // the server URL (Quillon) or the FTP URL of the file
    std::string projectID;  // the project's server id, as text
    std::string statusID;   // the status id text
    std::string pages;      // the page text sent with the file
    std::string fileName;   // the PDF's name in its entry's folder, the name it is sent under
    std::string reason;     // why the last upload of it failed
    int64 failedAt = 0;     // when it first failed (host clock, local milliseconds)

    std::string Format() const;
    // The record of a file's text; nothing (with the reason in `error`, which
    // names the line but never quotes it) when the text is not a complete,
    // well-formed record of this version.
    static std::optional<QLOutboxRecord> Parse(std::string_view text, std::string& error);

    // `address` without a "user:password@" (or "user@") part before its host
    // and without query parameters named "password" (in any case).
    static std::string AddressWithoutPassword(std::string_view address);
    // True when `name` can name a file in an entry's folder: not empty, no
    // "/" or NUL, not "." or "..", and not a name of the entry's own files.
    static bool IsSafeFileName(std::string_view name);

    friend bool operator==(const QLOutboxRecord&, const QLOutboxRecord&) = default;
};
