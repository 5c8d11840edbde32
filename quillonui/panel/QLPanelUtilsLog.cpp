// Part of QLPanelUtils: the diagnostic log, the list of the documents sent to
// the selected project, written into the plug-in folder.
#include <climits>
#include <ctime>
#include <string>

#include "host/sdk/AtomicFileWriter.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/FileUtils.h"
#include "host/sdk/IDTime.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/UTF8Text.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/common/QLPathUtils.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "store/api/IQLDocumentPathList.h"

namespace {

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
    std::string error;
    return AtomicFileWriter::WriteFile(path, content, AtomicFileWriter::Options{}, error);
}

// The project name as one file-name component: "/", control characters and
// malformed bytes become "-", and the name is cut, at a whole character, to
// at most `limit` bytes.
std::string NameComponent(const std::string& name, size_t limit) {
    std::string out;
    for (size_t at = 0; at < name.size();) {
        const size_t start = at;
        char32_t cp = 0;
        const bool ok = UTF8Text::Next(name, at, cp);
        const bool replaced = !ok || cp == U'/' || cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
        const size_t length = replaced ? 1 : at - start;
        if (out.size() + length > limit) break;
        if (replaced) out.push_back('-');
        else out.append(name, start, length);
    }
    return out;
}

}  // namespace

PMString QLPanelUtils::GetDebugLogFileName(const PMString& projectName, int32 projectServerID,
                                           int64 localMilliseconds) {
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

    // The id and the time stamp are kept whole; the name gives way so that the
    // file name fits the file system's limit.
    const std::string rest = "_" + std::to_string(projectServerID) + "_" + std::string(stamp, length) + ".log";
    const std::string name = NameComponent(projectName.GetUTF8String(), NAME_MAX - rest.size()) + rest;
    PMString result(name);
    result.SetTranslatable(false);
    return result;
}

void QLPanelUtils::CreateDebugLog() {
    PMString message(WriteDebugLog() ? "Log file generated." : "Log file generation failed.");
    message.SetTranslatable(false);
    CAlert::InformationAlert(message);
}
