#pragma once
// The server's web pages: a project's page ("/?projectid=N"), the group
// overview that a validated session shows, and short message pages.
#include <string>

#include "qlserver/ProjectData.h"

namespace qlserver {

class HtmlPages {
public:
    static std::string Project(const ProjectData& data, const ProjectData::Project& project);

    // The groups below `groupId` (all groups for -1) with their projects, each
    // linked to its project page.
    static std::string GroupOverview(const ProjectData& data, int groupId);

    static std::string Message(const std::string& title, const std::string& text);
};

}  // namespace qlserver
