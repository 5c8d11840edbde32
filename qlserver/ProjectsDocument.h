#pragma once
// The projects document a user downloads from "/indd_xml.asp".
#include <string>

#include "qlserver/ProjectData.h"
#include "qlserver/UserDirectory.h"

namespace qlserver {

class ProjectsDocument {
public:
    static constexpr const char* kUpdate = "QUILLON_UPDATE";
    static constexpr const char* kNoUpdate = "QUILLON_NOUPDATE";

    // The body of the complete document for an accepted login: the root's
    // option attributes, groups, projects and status codes, everything but the
    // root's "authenticated" and "type". Its fingerprint tells whether a user's
    // copy is current.
    static std::string Content(const ProjectData& data, const UserDirectory::Login& login);

    // The reply: the XML declaration and root element "quillon" carrying
    // `authenticated`; for an accepted login also `type` and, when `content` is
    // not empty, the content (the root's options and its elements).
    static std::string Reply(int authenticated, const std::string& type, const std::string& content);

    // A short stable fingerprint (64-bit FNV-1a, in hex) of a text.
    static std::string Fingerprint(const std::string& text);
};

}  // namespace qlserver
