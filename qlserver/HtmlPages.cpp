/*
 * Renders the server's HTML pages as strings built from a ProjectData. Page wraps every page in
 * one document frame with an escaped title and heading. Project fills a project's page with tables
 * of its facts, all status codes, its status changes and its uploads. GroupOverview walks the
 * group tree with the recursive OverviewOf and links each project to its "/?projectid=N" page.
 * Message wraps one escaped paragraph.
 */
#include "qlserver/HtmlPages.h"

#include "qlserver/Markup.h"

namespace qlserver {
namespace {

// The title is escaped here, but `body` is inserted as given, so callers must escape every text
// they put into it, as Cell, ProjectLink and Message do.
std::string Page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + Markup::Escape(title) +
           "</title></head>\n<body>\n<h1>" + Markup::Escape(title) + "</h1>\n" + body + "</body></html>\n";
}

std::string Cell(const std::string& text) { return "<td>" + Markup::Escape(text) + "</td>"; }

// A status id without a known code still gets a readable cell; for example, id 7 with no code 7
// shows "status 7".
std::string StatusName(const ProjectData& data, int id) {
    const auto* code = data.FindStatusCode(id);
    return code ? code->name : "status " + std::to_string(id);
}

std::string ProjectLink(const ProjectData::Project& project) {
    return "<a href=\"/?projectid=" + std::to_string(project.id) + "\">" + Markup::Escape(project.name) + "</a>";
}

// Writes one list item for `group`: its name, then a nested list with the group's projects in data
// order, then each child group in turn, so the HTML nesting follows the parent links.
void OverviewOf(const ProjectData& data, const ProjectData::Group& group, std::string& out) {
    out += "<li>" + Markup::Escape(group.name) + "<ul>\n";
    for (const auto& project : data.projects)
        if (project.groupId == group.id) out += "<li>" + ProjectLink(project) + "</li>\n";
    for (const auto& child : data.groups)
        if (child.parent == group.id) OverviewOf(data, child, out);
    out += "</ul></li>\n";
}

}  // namespace

std::string HtmlPages::Project(const ProjectData& data, const ProjectData::Project& project) {
    std::string body = "<table>\n<tr><th>Project id</th>" + Cell(std::to_string(project.id)) + "</tr>\n" +
                       "<tr><th>Group</th>" + Cell(data.GroupPath(project.groupId)) + "</tr>\n" + "<tr><th>Pages</th>" +
                       Cell(PageList::Format(project.pages)) + "</tr>\n" + "<tr><th>File name text</th>" +
                       Cell(project.fileNameText) + "</tr>\n</table>\n";

    // All status codes are listed here, not just the ones this project allows; the allowed ids
    // follow below as the raw comma-separated text.
    body += "<h2>Statuses</h2>\n<table>\n<tr><th>Id</th><th>Name</th><th>Description</th></tr>\n";
    for (const auto& code : data.statusCodes)
        body += "<tr>" + Cell(std::to_string(code.id)) + Cell(code.name) + Cell(code.description) + "</tr>\n";
    body += "</table>\n<p>Allowed for this project: " + Markup::Escape(project.statusCodes) + "</p>\n";

    body += "<h2>Status changes</h2>\n<table>\n<tr><th>Pages</th><th>Status</th><th>User</th><th>Time</th></tr>\n";
    // The status changes and uploads of every project are kept in shared lists, so each table
    // filters them by project id.
    for (const auto& change : data.statusChanges)
        if (change.projectId == project.id)
            body += "<tr>" + Cell(PageList::Format(change.pages)) + Cell(StatusName(data, change.statusId)) +
                    Cell(change.user) + Cell(change.time) + "</tr>\n";
    body += "</table>\n";

    body +=
        "<h2>Uploaded files</h2>\n<table>\n<tr><th>File</th><th>Bytes</th><th>Status</th><th>Pages</th>"
        "<th>User</th><th>Time</th></tr>\n";
    // The status id and item numbers cells show the upload's texts as the client sent them, not
    // looked up as codes.
    for (const auto& upload : data.uploads)
        if (upload.projectId == project.id)
            body += "<tr>" + Cell(upload.fileName) + Cell(std::to_string(upload.bytes)) + Cell(upload.statusId) +
                    Cell(upload.itemNumbers) + Cell(upload.user) + Cell(upload.time) + "</tr>\n";
    body += "</table>\n";
    return Page(project.name, body);
}

std::string HtmlPages::GroupOverview(const ProjectData& data, int groupId) {
    std::string body = "<ul>\n";
    for (const auto& group : data.groups)
        if (groupId == -1 ? !group.parent.has_value() : group.id == groupId) OverviewOf(data, group, body);
    body += "</ul>\n";
    const auto* group = data.FindGroup(groupId);
    // The title names the group only when the id is found; for -1 it stays "Group overview".
    return Page(group ? "Group overview: " + group->name : "Group overview", body);
}

std::string HtmlPages::Message(const std::string& title, const std::string& text) {
    return Page(title, "<p>" + Markup::Escape(text) + "</p>\n");
}

}  // namespace qlserver
