/*
 * Finds the plug-in folder under the user's application support folder, creating it when needed,
 * and the projects document inside it. Path conversion between the two forms is a plain copy.
 */
#include "quillonui/common/QLPathUtils.h"

#include "host/sdk/FileUtils.h"
#include "host/sdk/SystemUtils.h"

PMString QLPathUtils::GetQuillonFolderPath() {
    PMString path;
    path.SetTranslatable(false);
    const std::string support = SystemUtils::GetUserApplicationSupportFolder();
    // With no support folder the path is empty and nothing is created, so callers test IsEmpty.
    if (support.empty()) return path;
    path.Append(std::string_view(support));
    // E.g. a support folder /home/user/.config gives /home/user/.config/Quillon.
    path.Append("/Quillon");
    FileUtils::CreateFolderIfNeeded(FileUtils::PMStringToIDFile(path));
    return path;
}

bool16 QLPathUtils::GetQLProjectsFilePath(PMString& path) {
    const PMString folder = GetQuillonFolderPath();
    // The path is set even when the folder is empty. A false answer may therefore leave it empty,
    // or naming a file that does not exist.
    path = folder;
    path.SetTranslatable(false);
    if (folder.IsEmpty()) return kFalse;
    path.Append("/projects.xml");
    return FileUtils::DoesFileExist(FileUtils::PMStringToIDFile(path)) ? kTrue : kFalse;
}

bool16 QLPathUtils::GetAsMacPath(const char* posixPath, std::string* nativePath) {
    if (!posixPath || !nativePath) return kFalse;
    // Both forms are POSIX on this host, so the text is copied unchanged.
    nativePath->assign(posixPath);
    return kTrue;
}

bool16 QLPathUtils::GetAsUnixPath(const char* nativePath, std::string* posixPath) {
    if (!nativePath || !posixPath) return kFalse;
    posixPath->assign(nativePath);
    return kTrue;
}
