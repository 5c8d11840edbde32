#pragma once
// The server's data, shared by all request threads: loaded from the data
// folder at start, every change written back to state.txt before it is
// answered, so that it survives a restart.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "qlserver/ProjectData.h"
#include "qlserver/UserDirectory.h"

namespace qlserver {

class ProjectStore {
public:
    // The outcome of an API action: the reply's result text and, when refused,
    // the message that explains it.
    struct Result {
        std::string value;
        std::string message;
    };

    bool Open(const std::filesystem::path& folder, std::string& error);

    // The projects reply for `login`. A complete document goes out when
    // `askedForUpdate` or when the user's last complete download differs from
    // the current document; otherwise a reply without content. With
    // `willBeSentWhole` false (a fault will spoil the reply) the download is not
    // recorded as the user's copy.
    std::string ProjectsReply(const UserDirectory::Login& login, bool askedForUpdate, bool willBeSentWhole);

    Result ChangeStatus(const std::string& user, std::string_view projectId, std::string_view pages,
                        std::string_view statusId);
    Result CreateProject(std::string_view groupId, std::string_view pages, std::string_view name);

    bool HasProject(int id) const;
    bool RecordUpload(ProjectData::Upload upload, std::string& error);

    std::optional<std::string> ProjectPage(int id) const;
    // The overview of a group, or of all groups for -1; nothing for an unknown group.
    std::optional<std::string> GroupOverview(int groupId) const;

private:
    std::filesystem::path folder_;
    mutable std::mutex mutex_;
    ProjectData data_;
};

}  // namespace qlserver
