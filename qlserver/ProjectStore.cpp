/*
 * Holds the server's ProjectData behind one mutex and applies each request to it. Open must run
 * first: it sets the data folder and loads the data files into data_. Each changing method checks
 * its input, changes data_, writes the state with DataFiles::SaveState, and undoes its in-memory
 * change when the save fails, so that the data in memory matches what was saved. The readers build
 * the projects document or HTML pages from data_ while holding the lock.
 */
#include "qlserver/ProjectStore.h"

#include <algorithm>
#include <iostream>
#include <limits>

#include "qlserver/DataFiles.h"
#include "qlserver/HtmlPages.h"
#include "qlserver/Markup.h"
#include "qlserver/ProjectsDocument.h"
#include "qlserver/Text.h"
#include "qlserver/UtcTime.h"

namespace qlserver {
namespace {

// A refusal always has "-1" as its result text, next to the explaining message.
ProjectStore::Result Refused(std::string message) { return {"-1", std::move(message)}; }

// Quotes without escaping; ApiReply escapes the whole message when it is written.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

bool ProjectStore::Open(const std::filesystem::path& folder, std::string& error) {
    folder_ = folder;
    return DataFiles::Load(folder, data_, error);
}

std::string ProjectStore::ProjectsReply(const UserDirectory::Login& login, bool askedForUpdate, bool willBeSentWhole) {
    // A login that is not accepted gets a reply that carries only its authenticated value. No data
    // is read, so no lock is taken.
    if (!login.Accepted()) return ProjectsDocument::Reply(login.authenticated, {}, {});
    std::lock_guard lock(mutex_);
    // The content is built per user because it holds that user's create right and relink paths.
    // Its fingerprint is compared with the one recorded at the user's last complete download.
    const std::string content = ProjectsDocument::Content(data_, login);
    const std::string fingerprint = ProjectsDocument::Fingerprint(content);
    const auto known = data_.downloads.find(login.user);
    const bool current = known != data_.downloads.end() && known->second == fingerprint;
    // For example, a user who asks for an update while already current gets the content, but
    // nothing is recorded or saved.
    if (askedForUpdate || !current) {
        // The fingerprint is recorded only when it is new and the reply will arrive whole, so
        // unchanged downloads cause no write to state.txt.
        if (willBeSentWhole && !current) {
            // A copy of the whole map is kept so that a failed save can restore the user's
            // previous entry, or its absence.
            const auto before = data_.downloads;
            data_.downloads[login.user] = fingerprint;
            std::string error;
            if (!DataFiles::SaveState(folder_, data_, error)) {
                // The user simply gets the complete document again next time.
                std::cerr << "qlserver: " << error << std::endl;
                data_.downloads = before;
            }
        }
        return ProjectsDocument::Reply(1, ProjectsDocument::kUpdate, content);
    }
    // A current user who did not ask gets QUILLON_NOUPDATE with empty content, which Reply writes
    // as a self-closing root.
    return ProjectsDocument::Reply(1, ProjectsDocument::kNoUpdate, {});
}

ProjectStore::Result ProjectStore::ChangeStatus(const std::string& user, std::string_view projectId,
                                                std::string_view pages, std::string_view statusId) {
    std::lock_guard lock(mutex_);
    const auto project = Text::ToNumber<int>(projectId);
    if (!project || !data_.FindProject(*project)) return Refused("Unknown project " + Quoted(projectId) + ".");
    const auto status = Text::ToNumber<int>(statusId);
    if (!status || !data_.FindStatusCode(*status)) return Refused("Unknown status " + Quoted(statusId) + ".");
    auto ranges = PageList::Parse(pages);
    // A status change needs at least one page range, even though CreateProject accepts an empty
    // page list.
    if (!ranges || ranges->empty()) return Refused("Bad page numbers " + Quoted(pages) + ".");

    data_.statusChanges.push_back({*project, *status, std::move(*ranges), user, UtcTime::Now()});
    std::string error;
    if (!DataFiles::SaveState(folder_, data_, error)) {
        // The lock is still held, so the entry appended above is still the last one, and pop_back
        // removes exactly it.
        data_.statusChanges.pop_back();
        std::cerr << "qlserver: " << error << std::endl;
        return Refused("The server could not save the status change.");
    }
    return {"1", {}};
}

ProjectStore::Result ProjectStore::CreateProject(std::string_view groupId, std::string_view pages,
                                                 std::string_view name) {
    std::lock_guard lock(mutex_);
    const auto group = Text::ToNumber<int>(groupId);
    if (!group || !data_.FindGroup(*group)) return Refused("Unknown project group " + Quoted(groupId) + ".");
    if (name.empty()) return Refused("The project name is empty.");
    if (!Markup::IsWritable(name)) return Refused("The project name must be UTF-8 text without control characters.");
    auto ranges = PageList::Parse(pages);
    // An empty page text is accepted here and gives a project with no page ranges.
    if (!ranges) return Refused("Bad page numbers " + Quoted(pages) + ".");

    ProjectData::Project project;
    // The new id is one above the highest existing id. Ids 3 and 7 give 8, and no projects give 1.
    // An existing id of INT_MAX is refused so that other.id + 1 cannot overflow.
    project.id = 1;
    for (const auto& other : data_.projects) {
        if (other.id == std::numeric_limits<int>::max()) return Refused("No project id is left.");
        project.id = std::max(project.id, other.id + 1);
    }
    project.groupId = *group;
    // A new project allows every known status code, joined as in "1,2,5".
    for (const auto& code : data_.statusCodes)
        project.statusCodes += (project.statusCodes.empty() ? "" : ",") + std::to_string(code.id);
    project.pages = std::move(*ranges);
    project.name = std::string(name);
    // The file name text follows the id, for example "P8".
    project.fileNameText = "P" + std::to_string(project.id);
    project.created = true;
    data_.projects.push_back(project);

    std::string error;
    if (!DataFiles::SaveState(folder_, data_, error)) {
        data_.projects.pop_back();
        std::cerr << "qlserver: " << error << std::endl;
        return Refused("The server could not save the project.");
    }
    // A created project answers with its new id as the result text instead of "1".
    return {std::to_string(project.id), {}};
}

bool ProjectStore::HasProject(int id) const {
    std::lock_guard lock(mutex_);
    return data_.FindProject(id) != nullptr;
}

// Takes the upload by value and moves it into the list. On a failed save it is removed again, and
// `error` holds the reason from SaveState.
bool ProjectStore::RecordUpload(ProjectData::Upload upload, std::string& error) {
    std::lock_guard lock(mutex_);
    data_.uploads.push_back(std::move(upload));
    if (DataFiles::SaveState(folder_, data_, error)) return true;
    data_.uploads.pop_back();
    return false;
}

std::optional<std::string> ProjectStore::ProjectPage(int id) const {
    std::lock_guard lock(mutex_);
    const auto* project = data_.FindProject(id);
    if (!project) return std::nullopt;
    return HtmlPages::Project(data_, *project);
}

std::optional<std::string> ProjectStore::GroupOverview(int groupId) const {
    std::lock_guard lock(mutex_);
    // -1 always passes; any other id must name an existing group.
    if (groupId != -1 && !data_.FindGroup(groupId)) return std::nullopt;
    return HtmlPages::GroupOverview(data_, groupId);
}

}  // namespace qlserver
