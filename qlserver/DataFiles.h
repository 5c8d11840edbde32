#pragma once
// Reading and writing the server's data folder files: data.txt (groups,
// status codes, projects and the document options; written by hand, never by
// the server) and state.txt (what the server itself recorded: created
// projects, status changes, uploads and each user's last complete download).
#include <filesystem>
#include <string>

#include "qlserver/ProjectData.h"

namespace qlserver {

class DataFiles {
public:
    // Reads data.txt and, when present, state.txt from `folder`. False with a
    // "file:line: reason" message on the first bad line.
    static bool Load(const std::filesystem::path& folder, ProjectData& data, std::string& error);

    // Replaces state.txt in `folder` atomically with the recorded part of `data`.
    static bool SaveState(const std::filesystem::path& folder, const ProjectData& data, std::string& error);
};

}  // namespace qlserver
