#pragma once
// A file or folder by its path (POSIX form on this host).
#include <string>

#include "host/sdk/PMString.h"

class IDFile {
public:
    IDFile() = default;
    explicit IDFile(const PMString& path) : path_(path.GetUTF8String()) {}
    explicit IDFile(std::string path) : path_(std::move(path)) {}
    const std::string& GetPath() const { return path_; }
    PMString GetFileName() const;
    IDFile GetParent() const;
    bool IsEmpty() const { return path_.empty(); }
    friend bool operator==(const IDFile&, const IDFile&) = default;

private:
    std::string path_;
};
