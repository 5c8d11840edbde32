/*
 * Gathers what could go wrong with sending the front document, turns the findings into alert lines
 * from the string table, and asks whether to send anyway. Gather reads link states, the page range
 * and the project link, and Problems turns Findings into translated lines that Message wraps.
 * Confirm runs Problems and Message and shows the alert only when there are lines. The static
 * mChosenProject carries a project from the new-project dialog to the next send, read once through
 * TakeChosenProject.
 */
#include "quillonui/send/QLSendCheck.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "host/sdk/CAlert.h"
#include "host/sdk/FileUtils.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/ILinkManager.h"
#include "host/sdk/ILinkResource.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/LinkResourceQuery.h"
#include "host/sdk/URIUtils.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/common/QLTextUtils.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "store/api/IQLDocumentData.h"

// -1 means no project has been chosen, the same value TakeChosenProject leaves behind.
int32 QLSendCheck::mChosenProject = -1;

namespace {

// The translation of a message key.
std::string Translated(const char* key) {
    PMString text(key);
    text.Translate();
    return text.GetUTF8String();
}

// The translation of a message key with "^1" and "^2" replaced by the values.
std::string Filled(const char* key, std::string_view first, std::string_view second = {}) {
    const std::string text = Translated(key);
    std::string out;
    // A "^" followed by anything but 1 or 2, or at the end, is copied as is. Replacements go
    // straight to the output and are never rescanned, so a value holding "^2" stays literal. For
    // example, "^1 files: ^2" with "3" and "a, b" gives "3 files: a, b".
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '^' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            out += text[i + 1] == '1' ? first : second;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "COUNT: a, b, c" with at most kFilesNamed names, then "and N more".
std::string FileList(const char* key, const std::vector<PMString>& files) {
    std::string names;
    // With 7 files and kFilesNamed 5, five names are listed and the "more" text gets 2, while the
    // line's count is 7.
    const size_t named = std::min(files.size(), QLSendCheck::kFilesNamed);
    for (size_t i = 0; i < named; ++i) {
        if (i > 0) names += ", ";
        names += files[i].GetUTF8String();
    }
    if (files.size() > named)
        names += ", " + Filled("0x6c2d1kQLUISendCheckMoreFiles", std::to_string(files.size() - named));
    return Filled(key, std::to_string(files.size()), names);
}

// A project by its name in double quotes, or by its server id when the tree
// does not know it.
std::string ProjectText(const QLSendCheck::Project& project) {
    if (!project.name.IsEmpty()) return "\"" + project.name.GetUTF8String() + "\"";
    return Filled("0x6c2d1kQLUISendCheckProjectID", std::to_string(project.serverID));
}

std::string Trimmed(std::string_view text) {
    // isspace needs unsigned char values, hence the casts for UTF-8 bytes above 127.
    size_t first = 0, last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    return std::string(text.substr(first, last - first));
}

// The pieces of a text between separators, each without surrounding blanks.
std::vector<std::string> Pieces(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t start = 0;;) {
        // min turns npos into the text's end, so the last piece runs to the end. "1,,3" gives "1",
        // "" and "3", and an empty text gives one empty piece.
        const size_t end = std::min(text.find(separator, start), text.size());
        pieces.push_back(Trimmed(text.substr(start, end - start)));
        if (end == text.size()) return pieces;
        start = end + 1;
    }
}

bool Numbered(const std::string& name) {
    // Only the last byte counts: "A9" and "+9" are numbered, "9A" is not.
    return !name.empty() && std::isdigit(static_cast<unsigned char>(name.back()));
}

}  // namespace

std::vector<PMString> QLSendCheck::Problems(const Findings& findings) {
    std::vector<std::string> lines;
    if (!findings.missingFiles.empty())
        lines.push_back(FileList("0x6c2d1kQLUISendCheckMissingFiles", findings.missingFiles));
    if (!findings.outOfDateFiles.empty())
        lines.push_back(FileList("0x6c2d1kQLUISendCheckOutOfDateFiles", findings.outOfDateFiles));
    if (findings.rangeText)
        lines.push_back(Filled("0x6c2d1kQLUISendCheckPageRange", findings.rangeText->GetUTF8String(),
                               findings.documentPages.GetUTF8String()));
    const auto& linked = findings.linkedProject;
    const auto& selected = findings.selectedProject;
    // A linked id of -1 means no link; equal ids list nothing even when the names differ.
    if (linked && selected && linked->serverID != -1 && linked->serverID != selected->serverID)
        lines.push_back(Filled("0x6c2d1kQLUISendCheckOtherProject", ProjectText(*linked), ProjectText(*selected)));

    std::vector<PMString> problems;
    for (const std::string& line : lines) problems.push_back(QLTextUtils::Literal(line));
    return problems;
}

PMString QLSendCheck::Message(const std::vector<PMString>& problems) {
    std::string text = Translated("0x6c2d1kQLUISendCheckIntro");
    // Each line goes on its own row after a dash, between the opening text and the question.
    for (const PMString& line : problems) text += "\n- " + line.GetUTF8String();
    text += "\n" + Translated("0x6c2d1kQLUISendCheckQuestion");
    return QLTextUtils::Literal(text);
}

std::vector<std::string> QLSendCheck::MissingNumberedPages(const std::string& rangeText,
                                                           const std::function<bool(const std::string&)>& isPage) {
    std::vector<std::string> missing;
    for (const std::string& item : Pieces(rangeText, ',')) {
        // Empty items (from ",," or a trailing comma) are skipped, and an item the callback
        // accepts whole is never split. With a callback that accepts "1-3" but not "A9" or "12",
        // the text "1-3, A9, 12" yields "A9" and "12".
        if (item.empty() || isPage(item)) continue;
        for (const std::string& name : Pieces(item, '-'))
            if (Numbered(name) && !isPage(name)) missing.push_back(name);
    }
    return missing;
}

QLSendCheck::Findings QLSendCheck::Gather(IDocument& document, const PMString* rangeText,
                                          const QLPanelNodeData* selectedProject, int32 chosenProject) {
    Findings findings;

    // Placed files, as the document's link manager sees them now.
    InterfacePtr<ILinkManager> links(&document, UseDefaultIID());
    if (links) {
        LinkResourceQuery query;
        query.SetScheme(PMString("file"));
        UIDList resources(links->GetDataBase());
        links->QueryResourceUIDs(query, resources);
        for (int32 i = 0; i < resources.Length(); ++i) {
            InterfacePtr<ILinkResource> resource(resources.GetRef(i), UseDefaultIID());
            if (!resource) continue;
            const ILinkResource::ResourceState state = resource->GetState();
            // Links in the normal state are not listed; kMissing goes to the missing list and any
            // other state to the out-of-date list.
            if (state == ILinkResource::kNormal) continue;
            IDFile file;
            // A URI that maps to a file gives that file's path; any other gives the URI text
            // converted as a URL string.
            PMString path = URIUtils::URIToIDFile(resource->GetURI(), file)
                                ? QLTextUtils::Literal(file.GetPath())
                                : FileUtils::URLToPMString(PMString(resource->GetURI().GetURI()));
            path.SetTranslatable(false);
            (state == ILinkResource::kMissing ? findings.missingFiles : findings.outOfDateFiles).push_back(path);
        }
    }

    // The page range, read as the export reads it.
    InterfacePtr<IPageList> pageList(&document, UseDefaultIID());
    if (rangeText && pageList) {
        UIDList pages(::GetDataBase(&document));
        // Names are checked one by one only when the whole text fails to parse; a text that parses
        // lists nothing.
        if (!pageList->PagesFromRangeText(*rangeText, kPageRangeDefaultRules, pages)) {
            const auto isPage = [&](const std::string& name) {
                // A fresh list for each name keeps one name's pages from counting for the next.
                UIDList one(::GetDataBase(&document));
                return static_cast<bool>(
                    pageList->PagesFromRangeText(QLTextUtils::Literal(name), kPageRangeDefaultRules, one));
            };
            // The range is listed only when a numbered name is missing, so a failure caused by
            // unnumbered names alone is not listed.
            if (!MissingNumberedPages(rangeText->GetUTF8String(), isPage).empty()) {
                findings.rangeText = *rangeText;
                findings.rangeText->SetTranslatable(false);
                findings.documentPages = QLPanelUtils::GetPageNumberString(&document, 0, PMString());
            }
        }
    }

    // The project link against the selected project.
    InterfacePtr<IQLDocumentData> data(&document, UseDefaultIID());
    // Both projects are recorded only when the document is linked (not -1), a project is selected
    // and it is not the one chosen for this send. For example, with chosen 42, selected 42 and
    // linked 17, nothing is recorded.
    if (data && selectedProject && data->GetProjectID() != -1 &&
        selectedProject->GetProjectXMLID() != chosenProject) {
        findings.linkedProject = Project{data->GetProjectID(), QLPanelUtils::GetProjectNameFromDocument(&document)};
        findings.selectedProject = Project{selectedProject->GetProjectXMLID(), selectedProject->GetNodeName()};
    }
    return findings;
}

QLSendCheck::Answer QLSendCheck::Confirm(const Findings& findings) {
    const std::vector<PMString> problems = Problems(findings);
    if (problems.empty()) return Answer::kSend;
    // The constants number the buttons in the order they are passed, and kGoBack is also the
    // default button.
    constexpr int16 kSendAnyway = 1, kGoBack = 2;
    const int16 answer =
        CAlert::ModalAlert(Message(problems), PMString("0x6c2d1kQLUISendAnywayButton"),
                           PMString("0x6c2d1kQLUIGoBackButton"), PMString(), kGoBack, CAlert::eCautionIcon);
    // Any answer other than the first button means going back.
    return answer == kSendAnyway ? Answer::kSend : Answer::kGoBack;
}
