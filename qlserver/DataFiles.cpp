#include "qlserver/DataFiles.h"

#include <fstream>
#include <set>
#include <unordered_set>

#include "qlserver/AtomicFile.h"
#include "qlserver/Markup.h"
#include "qlserver/RecordLine.h"
#include "qlserver/Text.h"

namespace qlserver {
namespace {

template <typename Number>
bool ReadNumber(const std::string& text, Number& value) {
    const auto number = Text::ToNumber<Number>(text);
    if (number) value = *number;
    return number.has_value();
}

// Reads one file line by line; `handle` answers "" or the reason a line is bad.
template <typename Handler>
bool ReadLines(const std::filesystem::path& file, Handler handle, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string_view keyword = RecordLine::KeywordOf(line);
        if (keyword.empty()) continue;
        const std::string reason = handle(std::string(keyword), line);
        if (!reason.empty()) {
            error = file.string() + ":" + std::to_string(number) + ": " + reason;
            return false;
        }
    }
    return true;
}

class Reader {
public:
    explicit Reader(ProjectData& data) : data_(data) {}

    std::string DataLine(const std::string& keyword, const std::string& line) {
        if (keyword == "filename") return Setting(line, data_.fileNameTemplate);
        if (keyword == "replacepaths") return Setting(line, data_.replacePaths);
        if (keyword == "userreplacepaths") return UserReplacePathsLine(line);
        if (keyword == "group") return GroupLine(line);
        if (keyword == "status") return StatusLine(line);
        if (keyword == "project") return ProjectLine(line, false);
        return "unknown keyword \"" + keyword + "\"";
    }

    std::string StateLine(const std::string& keyword, const std::string& line) {
        if (keyword == "project") return ProjectLine(line, true);
        if (keyword == "statuschange") return StatusChangeLine(line);
        if (keyword == "upload") return UploadLine(line);
        if (keyword == "download") return DownloadLine(line);
        return "unknown keyword \"" + keyword + "\"";
    }

private:
    std::string Parse(const std::string& line, std::size_t fields, bool splitText = true) {
        std::string reason;
        if (!RecordLine::Parse(line, fields, record_, reason, splitText)) return reason;
        for (const auto& text : record_.texts)
            if (!Markup::IsWritable(text)) return "text is not UTF-8 or holds control characters";
        for (const auto& field : record_.fields)
            if (!Markup::IsWritable(field)) return "field is not UTF-8 or holds control characters";
        return {};
    }

    std::string Setting(const std::string& line, std::optional<std::string>& value) {
        if (auto reason = Parse(line, 0, false); !reason.empty()) return reason;
        value = record_.Text(0);
        return {};
    }

    // userreplacepaths USER PATHS: the user's own relink paths.
    std::string UserReplacePathsLine(const std::string& line) {
        if (auto reason = Parse(line, 1, false); !reason.empty()) return reason;
        const std::string& user = record_.fields[0];
        if (user.empty()) return "a user name is needed";
        if (data_.userReplacePaths.count(user)) return "the relink paths of " + user + " are listed twice";
        data_.userReplacePaths[user] = record_.Text(0);
        return {};
    }

    std::string GroupLine(const std::string& line) {
        if (auto reason = Parse(line, 3); !reason.empty()) return reason;
        ProjectData::Group group;
        if (!ReadNumber(record_.fields[0], group.id) || group.id == -1) return "bad group id";
        if (groupIds_.count(group.id)) return "group id " + record_.fields[0] + " is listed twice";
        if (!record_.fields[1].empty()) {
            int parent = 0;
            if (!ReadNumber(record_.fields[1], parent)) return "bad parent group id";
            if (!groupIds_.count(parent)) return "parent group " + record_.fields[1] + " must be listed above";
            group.parent = parent;
        }
        if (record_.fields[2] != "nested" && record_.fields[2] != "direct")
            return "the subgroup form must be \"nested\" or \"direct\"";
        group.nested = record_.fields[2] == "nested";
        group.name = record_.Text(0);
        groupIds_.insert(group.id);
        data_.groups.push_back(std::move(group));
        return {};
    }

    std::string StatusLine(const std::string& line) {
        if (auto reason = Parse(line, 3); !reason.empty()) return reason;
        ProjectData::StatusCode code;
        if (!ReadNumber(record_.fields[0], code.id)) return "bad status id";
        if (!statusIds_.insert(code.id).second) return "status id " + record_.fields[0] + " is listed twice";
        if (!ReadNumber(record_.fields[1], code.bgcolor) || !ReadNumber(record_.fields[2], code.textcolor))
            return "colours must be decimal numbers";
        code.name = record_.Text(0);
        code.description = record_.Text(1);
        data_.statusCodes.push_back(std::move(code));
        return {};
    }

    std::string ProjectLine(const std::string& line, bool created) {
        if (auto reason = Parse(line, 4); !reason.empty()) return reason;
        ProjectData::Project project;
        if (!ReadNumber(record_.fields[0], project.id)) return "bad project id";
        if (!projectIds_.insert(project.id).second) return "project id " + record_.fields[0] + " is listed twice";
        if (!ReadNumber(record_.fields[1], project.groupId)) return "bad group id";
        project.statusCodes = record_.fields[2];
        auto pages = PageList::Parse(record_.fields[3]);
        if (!pages) return "bad page list \"" + record_.fields[3] + "\"";
        project.pages = std::move(*pages);
        project.name = record_.Text(0);
        project.fileNameText = record_.Text(1);
        project.created = created;
        data_.projects.push_back(std::move(project));
        return {};
    }

    std::string StatusChangeLine(const std::string& line) {
        if (auto reason = Parse(line, 5); !reason.empty()) return reason;
        ProjectData::StatusChange change;
        auto pages = PageList::Parse(record_.fields[2]);
        if (!ReadNumber(record_.fields[0], change.projectId) || !ReadNumber(record_.fields[1], change.statusId) ||
            !pages)
            return "bad status change";
        change.pages = std::move(*pages);
        change.user = record_.fields[3];
        change.time = record_.fields[4];
        data_.statusChanges.push_back(std::move(change));
        return {};
    }

    std::string UploadLine(const std::string& line) {
        if (auto reason = Parse(line, 6); !reason.empty()) return reason;
        ProjectData::Upload upload;
        if (!ReadNumber(record_.fields[0], upload.projectId) || !ReadNumber(record_.fields[3], upload.bytes))
            return "bad upload record";
        upload.statusId = record_.fields[1];
        upload.itemNumbers = record_.fields[2];
        upload.user = record_.fields[4];
        upload.time = record_.fields[5];
        upload.fileName = record_.Text(0);
        data_.uploads.push_back(std::move(upload));
        return {};
    }

    std::string DownloadLine(const std::string& line) {
        if (auto reason = Parse(line, 2); !reason.empty()) return reason;
        data_.downloads[record_.fields[0]] = record_.fields[1];
        return {};
    }

    ProjectData& data_;
    RecordLine record_;
    std::set<int> groupIds_;
    // The ids listed so far, so that the check for a repeated id stays
    // logarithmic whatever the number of projects.
    std::unordered_set<int> statusIds_;
    std::unordered_set<int> projectIds_;
};

std::string ProjectLineOf(const ProjectData::Project& project) {
    return RecordLine{"project",
                      {std::to_string(project.id), std::to_string(project.groupId), project.statusCodes,
                       PageList::Format(project.pages)},
                      {project.name, project.fileNameText}}
        .Format();
}

}  // namespace

bool DataFiles::Load(const std::filesystem::path& folder, ProjectData& data, std::string& error) {
    data = ProjectData{};
    Reader reader(data);
    if (!ReadLines(
            folder / "data.txt",
            [&](const std::string& keyword, const std::string& line) { return reader.DataLine(keyword, line); }, error))
        return false;
    const auto state = folder / "state.txt";
    if (!std::filesystem::exists(state)) return true;
    return ReadLines(
        state, [&](const std::string& keyword, const std::string& line) { return reader.StateLine(keyword, line); },
        error);
}

bool DataFiles::SaveState(const std::filesystem::path& folder, const ProjectData& data, std::string& error) {
    std::string text = "# Written by qlserver: what it recorded. Do not edit while it runs.\n";
    for (const auto& project : data.projects)
        if (project.created) text += ProjectLineOf(project) + "\n";
    for (const auto& change : data.statusChanges)
        text += RecordLine{"statuschange",
                           {std::to_string(change.projectId), std::to_string(change.statusId),
                            PageList::Format(change.pages), change.user, change.time},
                           {}}
                    .Format() +
                "\n";
    for (const auto& upload : data.uploads)
        text += RecordLine{"upload",
                           {std::to_string(upload.projectId), upload.statusId, upload.itemNumbers,
                            std::to_string(upload.bytes), upload.user, upload.time},
                           {upload.fileName}}
                    .Format() +
                "\n";
    for (const auto& [user, fingerprint] : data.downloads)
        text += RecordLine{"download", {user, fingerprint}, {}}.Format() + "\n";
    return AtomicFile::Write(folder / "state.txt", text, error);
}

}  // namespace qlserver
