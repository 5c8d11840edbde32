#pragma once
// The host's file functions.
#include <optional>
#include <string>
#include <string_view>

#include "host/sdk/IDFile.h"
#include "host/sdk/PMString.h"

namespace FileUtils {

bool DoesFileExist(const IDFile& file);
bool IsDirectory(const IDFile& file);
// Copies the file's contents over `to` (replacing it); false when any step fails.
bool CopyFile(const IDFile& from, const IDFile& to);
bool DeleteFile(const IDFile& file);
// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateFolderIfNeeded(const IDFile& folder);
IDFile PMStringToIDFile(const PMString& path);
PMString IDFileToPMString(const IDFile& file);
// The text percent-encoded for use in a URL: everything but unreserved
// characters (letters, digits, "-", ".", "_", "~") is escaped from its UTF-8 bytes.
PMString PMStringToURL(const PMString& text);
// UTF-8 text percent-encoded the same way; nothing when it is beyond what
// the encoder takes (many megabytes) or the encoder fails. Any thread.
std::optional<std::string> EscapeForURL(std::string_view utf8);
// The file a path names (the host's native path form; POSIX on this host).
IDFile PMStringToSysFile(const PMString& path);
// The extension of the file's name, without its dot and as written ("pdf"
// for "Report.pdf", "PDF" for "a.b.PDF"); "" when the name has none or only
// begins with a dot (".profile").
PMString GetExtension(const IDFile& file);

// A URL as readable text, its percent-escapes decoded. A file URI of this
// machine reads as "file:" followed by the file's absolute path
// ("file:///a/b%20c.tif" gives "file:/a/b c.tif"); any other URL keeps its
// form ("http://h/a%20b" gives "http://h/a b"); one with bad escapes is
// answered unchanged. (FileUtilsURL.cpp)
PMString URLToPMString(const PMString& url);

}  // namespace FileUtils
