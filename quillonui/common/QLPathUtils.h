#pragma once
// The plug-in folder, the cached projects document in it, and the host's
// native path form.
#include <string>

#include "host/sdk/HostTypes.h"
#include "host/sdk/PMString.h"

class QLPathUtils {
public:
    QLPathUtils() = delete;

    // The plug-in folder: the user's application support folder followed by
    // "/Quillon", as a POSIX path without a trailing separator, marked as not
    // to be translated. Creates the folder when it is missing. Empty when the
    // system reports no application support folder for the user.
    static PMString GetQuillonFolderPath();
    // Sets `path` to the cached projects document, the plug-in folder's
    // projects.xml; true when that file exists (and the path is not empty).
    static bool16 GetQLProjectsFilePath(PMString& path);
    // Converts a POSIX path to the host's native path form and back. On this
    // host both forms are the POSIX one, so the path is copied unchanged,
    // whatever its length. False (and `out` untouched) when either pointer is
    // null.
    static bool16 GetAsMacPath(const char* posixPath, std::string* nativePath);
    static bool16 GetAsUnixPath(const char* nativePath, std::string* posixPath);
};
