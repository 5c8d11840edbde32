#include "host/sdk/FileUtils.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

PMString IDFile::GetFileName() const { return PMString(fs::path(path_).filename().string()); }
IDFile IDFile::GetParent() const { return IDFile(fs::path(path_).parent_path().string()); }

namespace FileUtils {

bool DoesFileExist(const IDFile& file) {
    std::error_code ec;
    return !file.IsEmpty() && fs::exists(file.GetPath(), ec);
}

bool IsDirectory(const IDFile& file) {
    std::error_code ec;
    return fs::is_directory(file.GetPath(), ec);
}

bool CopyFile(const IDFile& from, const IDFile& to) {
    std::error_code ec;
    return fs::copy_file(from.GetPath(), to.GetPath(), fs::copy_options::overwrite_existing, ec) && !ec;
}

bool DeleteFile(const IDFile& file) {
    std::error_code ec;
    return fs::remove(file.GetPath(), ec) && !ec;
}

bool CreateFolderIfNeeded(const IDFile& folder) {
    std::error_code ec;
    fs::create_directories(folder.GetPath(), ec);
    return fs::is_directory(folder.GetPath(), ec);
}

IDFile PMStringToIDFile(const PMString& path) { return IDFile(path); }
PMString IDFileToPMString(const IDFile& file) { return PMString(file.GetPath()); }

PMString PMStringToURL(const PMString& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text.GetUTF8String()) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    PMString r(out);
    r.SetTranslatable(false);
    return r;
}

IDFile PMStringToSysFile(const PMString& path) { return IDFile(path); }

PMString GetExtension(const IDFile& file) {
    std::string ext = fs::path(file.GetPath()).filename().extension().string();
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    PMString r(ext);
    r.SetTranslatable(false);
    return r;
}

}  // namespace FileUtils
