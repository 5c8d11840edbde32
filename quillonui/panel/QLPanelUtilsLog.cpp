// Part of QLPanelUtils: the diagnostic log, the list of the documents sent to
// the selected project, written into the plug-in folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "host/sdk/CAlert.h"
#include "host/sdk/FileUtils.h"
#include "host/sdk/IDTime.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/common/QLPathUtils.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "store/api/IQLDocumentPathList.h"

namespace {

// Writes all of `data` to the descriptor; false on any error.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Replaces the file at `path` with `content` as a whole: the content goes to
// a new file beside it, which is flushed to the disk and closed, each step
// checked, and only then renamed over `path`. On any failure the new file is
// removed and `path` stays as it was.
bool WriteFileWhole(const std::string& folder, const std::string& path, std::string_view content) {
    std::string temp = folder + "/.quillon-log-XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    temp.assign(name.data());
    bool ok = ::fchmod(fd, 0644) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// True when the log was written.
bool WriteDebugLog() {
    ISession* session = GetExecutionContextSession();
    if (!session) return false;
    InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
    InterfacePtr<IQLDocumentPathList> sent(workspace, UseDefaultIID());
    if (!sent) return false;

    QLPanelNodeData project;
    if (!QLPanelUtils::GetNodeData(project) || !project.IsProject()) return false;
    const PMString folder = QLPathUtils::GetQuillonFolderPath();
    if (folder.IsEmpty()) return false;

    IDTime now;
    now.CurrentTime();
    const PMString name =
        QLPanelUtils::GetDebugLogFileName(project.GetNodeName(), project.GetProjectXMLID(), now.GetLocalMilliseconds());
    const std::string path = folder.GetUTF8String() + "/" + name.GetUTF8String();

    // Paths are written as the file system's bytes, one per line.
    std::string content;
    for (const QLDocumentPathEntry& entry : sent->GetPaths()) {
        if (entry.projectID != project.GetProjectXMLID()) continue;
        if (!FileUtils::DoesFileExist(FileUtils::PMStringToIDFile(entry.path))) continue;
        content += entry.path.GetUTF8String();
        content += '\n';
    }
    return WriteFileWhole(folder.GetUTF8String(), path, content);
}

}  // namespace

PMString QLPanelUtils::GetDebugLogFileName(const PMString& projectName, int32 projectServerID,
                                           int64 localMilliseconds) {
    std::string name = projectName.GetUTF8String();
    for (char& c : name)
        if (c == '/') c = '-';

    const IDTime time(localMilliseconds);
    int32 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    time.GetDate(year, month, day);
    time.GetTime(hour, minute, second);
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    char stamp[64] = {};
    const size_t length = std::strftime(stamp, sizeof stamp, "%d%m%Y_%H%M%S", &tm);

    name += "_" + std::to_string(projectServerID) + "_" + std::string(stamp, length) + ".log";
    PMString result(name);
    result.SetTranslatable(false);
    return result;
}

void QLPanelUtils::CreateDebugLog() {
    PMString message(WriteDebugLog() ? "Log file generated." : "Log file generation failed.");
    message.SetTranslatable(false);
    CAlert::InformationAlert(message);
}
