/*
 * Implements IDFile's name and parent and the FileUtils functions on std::filesystem. It uses the
 * error_code overloads, so failures give false instead of exceptions. URL percent-encoding comes
 * from libcurl.
 */
#include "host/sdk/FileUtils.h"

#include <curl/curl.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

// These work on the path text only: "/a/b.pdf" gives "b.pdf" and parent "/a", and the disk is not
// touched.
PMString IDFile::GetFileName() const { return PMString(fs::path(path_).filename().string()); }
IDFile IDFile::GetParent() const { return IDFile(fs::path(path_).parent_path().string()); }

namespace FileUtils {

bool DoesFileExist(const IDFile& file) {
    std::error_code ec;
    // An empty path is reported missing without asking the file system.
    return !file.IsEmpty() && fs::exists(file.GetPath(), ec);
}

bool IsDirectory(const IDFile& file) {
    std::error_code ec;
    return fs::is_directory(file.GetPath(), ec);
}

bool CopyFile(const IDFile& from, const IDFile& to) {
    std::error_code ec;
    // Answers true only when the copy reports success and ec holds no error.
    return fs::copy_file(from.GetPath(), to.GetPath(), fs::copy_options::overwrite_existing, ec) && !ec;
}

bool DeleteFile(const IDFile& file) {
    std::error_code ec;
    // A path that did not exist answers false, because remove then returns false.
    return fs::remove(file.GetPath(), ec) && !ec;
}

bool CreateFolderIfNeeded(const IDFile& folder) {
    std::error_code ec;
    // Success is judged by whether a directory is there afterwards, so an existing folder answers
    // true.
    fs::create_directories(folder.GetPath(), ec);
    return fs::is_directory(folder.GetPath(), ec);
}

IDFile PMStringToIDFile(const PMString& path) { return IDFile(path); }
PMString IDFileToPMString(const IDFile& file) { return PMString(file.GetPath()); }

PMString PMStringToURL(const PMString& text) {
    // When encoding fails, the result is an empty string.
    PMString r(EscapeForURL(text.GetUTF8String()).value_or(""));
    r.SetTranslatable(false);
    return r;
}

std::optional<std::string> EscapeForURL(std::string_view utf8) {
    // libcurl reads a length of 0 as "up to the first NUL"; an empty text
    // needs no encoder.
    if (utf8.empty()) return std::string();
    // curl_easy_escape takes an int length, so longer text is refused rather than cut short.
    if (utf8.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    // libcurl leaves exactly the unreserved characters as they are and
    // escapes every other byte in upper-case hex; it needs no handle.
    const std::unique_ptr<char, void (*)(void*)> escaped(
        curl_easy_escape(nullptr, utf8.data(), static_cast<int>(utf8.size())), curl_free);
    // A null result from libcurl means it failed.
    if (!escaped) return std::nullopt;
    return std::string(escaped.get());
}

IDFile PMStringToSysFile(const PMString& path) { return IDFile(path); }

PMString GetExtension(const IDFile& file) {
    std::string ext = fs::path(file.GetPath()).filename().extension().string();
    // "a.b.PDF" gives ".PDF" and then "PDF". For ".profile" std::filesystem sees no extension, so
    // the result stays "".
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    PMString r(ext);
    r.SetTranslatable(false);
    return r;
}

}  // namespace FileUtils
