/*
 * Publishes and withdraws the file that tells other programs how to reach this process's page.
 * DefaultPath picks the location from the environment. Write first withdraws any file this object
 * wrote earlier and checks that the folder is private. It then replaces the file atomically and
 * remembers its path and exact content. Remove deletes the file only while its bytes still equal
 * that content, so a file rewritten by a later page survives.
 */
#include "qlhost/ui/UiAddressFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/sdk/AtomicFileWriter.h"

namespace {

constexpr const char* kFolder = "quillonui";
constexpr const char* kName = "ui-address";
// A file larger than this is not one this class wrote.
constexpr std::streamsize kMaxBytes = 4096;

// Only absolute values count; an unset or relative variable gives an empty string, and the caller
// then falls back to the next source.
std::string Absolute(const char* value) { return value && value[0] == '/' ? std::string(value) : std::string(); }

// Makes `folder` 0700 when it is missing; an existing one must be a folder
// of this user's that no one else may write in.
bool PrivateFolder(const std::string& folder, std::string& error) {
    std::error_code ec;
    // Parents are made with default modes and any error here is ignored; only the last folder must
    // be private, and the mkdir below reports its failures.
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), ec);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot make the folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    struct stat st = {};
    // lstat rather than stat, so a symbolic link standing in the folder's place fails the S_ISDIR
    // test.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        error = "the folder " + folder + " is not a private folder of this user";
        return false;
    }
    return true;
}

}  // namespace

std::string UiAddressFile::DefaultPath() {
    std::string base = Absolute(std::getenv("XDG_RUNTIME_DIR"));
    if (base.empty()) {
        base = Absolute(std::getenv("XDG_CACHE_HOME"));
        if (base.empty()) {
            const std::string home = Absolute(std::getenv("HOME"));
            if (home.empty()) return std::string();
            base = home + "/.cache";
        }
    }
    return base + "/" + kFolder + "/" + kName;
}

bool UiAddressFile::Write(const std::string& path, int port, const std::string& token, std::string& error) {
    // The previous file is withdrawn first, so a failed write leaves no file of this object's
    // behind.
    Remove();
    if (path.empty()) {
        error = "no folder for the page's address: neither XDG_RUNTIME_DIR nor HOME is set";
        return false;
    }
    if (!PrivateFolder(std::filesystem::path(path).parent_path().string(), error)) return false;
    const std::string portText = std::to_string(port);
    std::string content = "pid=" + std::to_string(::getpid()) + "\nport=" + portText + "\ntoken=" + token +
                          "\nurl=http://127.0.0.1:" + portText + "/?token=" + token + "\n";
    AtomicFileWriter::Options options;
    options.privateFile = true;
    options.onlyRegularFile = true;
    options.durable = false;
    if (!AtomicFileWriter::WriteFile(path, content, options, error)) return false;
    path_ = path;
    content_ = std::move(content);
    return true;
}

void UiAddressFile::Remove() {
    if (path_.empty()) return;
    std::ifstream in(path_, std::ios::binary);
    // At most kMaxBytes are compared; a missing or unreadable file reads as empty and does not
    // match the stored content.
    std::string text(static_cast<size_t>(kMaxBytes), '\0');
    in.read(text.data(), kMaxBytes);
    text.resize(static_cast<size_t>(in.gcount()));
    if (text == content_) ::unlink(path_.c_str());
    path_.clear();
    content_.clear();
}
