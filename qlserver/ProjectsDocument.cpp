/*
 * Builds the XML projects document as text. Content writes the root's option attributes, then the
 * group tree, the projects with their page ranges, and the status codes. Reply puts that content
 * into the root element after the XML declaration. Fingerprint hashes the content so that a user's
 * last copy can be compared with the current one. Content starts with an attribute and leaves the
 * root's closing tag to Reply, so it is valid only when spliced right after the root's own
 * attributes.
 */
#include "qlserver/ProjectsDocument.h"

#include <cstdint>

#include "qlserver/Markup.h"

namespace qlserver {
namespace {

// Adds a leading blank and escapes the value, so Attribute("id", "7") gives ` id="7"`.
std::string Attribute(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + Markup::Escape(value) + "\"";
}

// Declared ahead because WriteGroup and WriteGroups call each other for each level of subgroups.
void WriteGroups(const ProjectData& data, const std::optional<int>& parent, const std::string& indent,
                 std::string& out);

void WriteGroup(const ProjectData& data, const ProjectData::Group& group, const std::string& indent, std::string& out) {
    out += indent + "<projectgroup" + Attribute("name", group.name) + Attribute("id", std::to_string(group.id));
    std::string children;
    // A nested group puts its subgroups, indented four deeper, inside a "projectgroups" element
    // indented two deeper. Otherwise the subgroups follow directly, two deeper.
    if (group.nested) {
        std::string inner;
        WriteGroups(data, group.id, indent + "    ", inner);
        // The "projectgroups" wrapper is written only when at least one subgroup exists, so a
        // childless nested group still closes itself.
        if (!inner.empty()) children = indent + "  <projectgroups>\n" + inner + indent + "  </projectgroups>\n";
    } else {
        WriteGroups(data, group.id, indent + "  ", children);
    }
    // A group with no children is written as one self-closing element.
    out += children.empty() ? "/>\n" : ">\n" + children + indent + "</projectgroup>\n";
}

void WriteGroups(const ProjectData& data, const std::optional<int>& parent, const std::string& indent,
                 std::string& out) {
    // Comparing the optional parent selects top-level groups when `parent` is nullopt. Groups keep
    // their order in data.groups.
    for (const auto& group : data.groups)
        if (group.parent == parent) WriteGroup(data, group, indent, out);
}

}  // namespace

std::string ProjectsDocument::Content(const ProjectData& data, const UserDirectory::Login& login) {
    // The user's create right is always written, as "1" or "0".
    std::string out = Attribute("create_projects", login.mayCreate ? "1" : "0");
    if (data.fileNameTemplate) out += Attribute("filename", *data.fileNameTemplate);
    // The user's own relink paths take precedence over the shared ones; with neither, the
    // attribute is left out.
    if (auto own = data.userReplacePaths.find(login.user); own != data.userReplacePaths.end())
        out += Attribute("replacepaths", own->second);
    else if (data.replacePaths)
        out += Attribute("replacepaths", *data.replacePaths);
    // This ">" closes the root's start tag that Reply opened.
    out += ">\n  <projectgroups>\n";
    WriteGroups(data, std::nullopt, "    ", out);
    out += "  </projectgroups>\n  <projects>\n";
    for (const auto& project : data.projects) {
        out += "    <project" + Attribute("name", project.name) + Attribute("id", std::to_string(project.id)) +
               Attribute("filename_text", project.fileNameText) + Attribute("statuscodes", project.statusCodes) +
               Attribute("project_group_id", std::to_string(project.groupId));
        // A project without page ranges is written as a self-closing element with no "pages"
        // child.
        if (project.pages.empty()) {
            out += "/>\n";
            continue;
        }
        out += ">\n      <pages>\n";
        for (const auto& range : project.pages)
            out += "        <page" + Attribute("pagefrom", std::to_string(range.from)) +
                   Attribute("pageto", std::to_string(range.to)) + "/>\n";
        out += "      </pages>\n    </project>\n";
    }
    out += "  </projects>\n  <statuscodes>\n";
    for (const auto& code : data.statusCodes)
        out += "    <statuscode" + Attribute("id", std::to_string(code.id)) + Attribute("name", code.name) +
               Attribute("description", code.description) + Attribute("bgcolor", std::to_string(code.bgcolor)) +
               Attribute("textcolor", std::to_string(code.textcolor)) + "/>\n";
    out += "  </statuscodes>\n";
    return out;
}

std::string ProjectsDocument::Reply(int authenticated, const std::string& type, const std::string& content) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quillon" +
                      Attribute("authenticated", std::to_string(authenticated));
    // Only an authenticated value of 1 gets a type attribute.
    if (authenticated == 1) out += Attribute("type", type);
    // A refused login, or an accepted one with empty content, gets a self-closing root with no
    // children.
    if (authenticated != 1 || content.empty()) return out + "/>\n";
    return out + content + "</quillon>\n";
}

std::string ProjectsDocument::Fingerprint(const std::string& text) {
    // Uses the standard 64-bit FNV-1a offset basis and prime. Each byte is XORed in and then
    // multiplied, wrapping modulo 2^64.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static const char kHex[] = "0123456789abcdef";
    std::string out(16, '0');
    // Digits are filled from the right, least significant nibble last, so the result always has 16
    // digits, with leading zeros where needed.
    for (int i = 15; i >= 0; --i, hash >>= 4) out[static_cast<std::size_t>(i)] = kHex[hash & 0x0F];
    return out;
}

}  // namespace qlserver
