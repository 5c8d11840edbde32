#include "qlserver/ProjectData.h"

namespace qlserver {

const ProjectData::Group* ProjectData::FindGroup(int id) const {
    for (const auto& group : groups)
        if (group.id == id) return &group;
    return nullptr;
}

const ProjectData::Project* ProjectData::FindProject(int id) const {
    for (const auto& project : projects)
        if (project.id == id) return &project;
    return nullptr;
}

const ProjectData::StatusCode* ProjectData::FindStatusCode(int id) const {
    for (const auto& code : statusCodes)
        if (code.id == id) return &code;
    return nullptr;
}

std::string ProjectData::GroupPath(int id) const {
    std::string path;
    // Parents are checked at load time, so the walk ends; the bound guards
    // against a cycle all the same.
    const Group* group = FindGroup(id);
    for (std::size_t steps = 0; group && steps <= groups.size(); ++steps) {
        path = path.empty() ? group->name : group->name + " / " + path;
        group = group->parent ? FindGroup(*group->parent) : nullptr;
    }
    return path;
}

}  // namespace qlserver
