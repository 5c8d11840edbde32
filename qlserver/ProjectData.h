#pragma once
// Everything the server knows about groups, projects and their history: the
// value that data.txt and state.txt are read into.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "qlserver/PageList.h"

namespace qlserver {

struct ProjectData {
    struct Group {
        int id = 0;
        std::optional<int> parent;  // none for a top-level group
        // How the group's subgroups are written: inside a nested "projectgroups"
        // element (true) or as its own "projectgroup" children (false).
        bool nested = true;
        std::string name;
    };

    struct StatusCode {
        int id = 0;
        std::int64_t bgcolor = 0;
        std::int64_t textcolor = 0;
        std::string name;
        std::string description;
    };

    struct Project {
        int id = 0;
        int groupId = 0;
        std::string statusCodes;  // comma-separated status ids, as written
        std::vector<PageList::Range> pages;
        std::string name;
        std::string fileNameText;
        bool created = false;  // made through the server (kept in state.txt)
    };

    struct StatusChange {
        int projectId = 0;
        int statusId = 0;
        std::vector<PageList::Range> pages;
        std::string user;
        std::string time;
    };

    struct Upload {
        int projectId = 0;
        std::string statusId;     // as the client sent it
        std::string itemNumbers;  // as the client sent it
        std::uint64_t bytes = 0;
        std::string user;
        std::string time;
        std::string fileName;  // name under uploads/<project id>/
    };

    std::optional<std::string> fileNameTemplate;
    std::optional<std::string> replacePaths;
    // A user's own relink paths, in place of replacePaths for that user.
    std::map<std::string, std::string> userReplacePaths;
    std::vector<Group> groups;
    std::vector<StatusCode> statusCodes;
    std::vector<Project> projects;
    std::vector<StatusChange> statusChanges;
    std::vector<Upload> uploads;
    // Per user: the fingerprint of the last complete projects document sent.
    std::map<std::string, std::string> downloads;

    const Group* FindGroup(int id) const;
    const Project* FindProject(int id) const;
    const StatusCode* FindStatusCode(int id) const;
    // "Parent / Child / Group": the names from the top-level group down.
    std::string GroupPath(int id) const;
};

}  // namespace qlserver
