/*
 * Builds a send's file name from a template. Compose walks the "$"-separated segments and asks a
 * callback for each, and CommonValue answers every segment but "page_number" and "user_input". The
 * joined result is stripped of forbidden characters, and DocumentBaseName supplies the "file_name"
 * value.
 */
#include "quillonui/send/QLFileNameTemplate.h"

#include <cstring>

#include "host/sdk/IDocument.h"
#include "quillonui/QLPanel/QLStatusChoice.h"

PMString QLFileNameTemplate::Compose(const PMString& templateText,
                                     const std::function<PMString(const std::string& segment)>& segmentValue) {
    std::string result;
    std::string working = templateText.GetUTF8String();
    // Traced on kDefaultTemplate: the leading "$" is dropped, then "project_code", "_",
    // "file_name", "-" and "user_input" are cut off in turn, leaving nothing; text after a last
    // "$" never finds one to end it.
    for (size_t p = working.find('$'); p != std::string::npos; p = working.find('$')) {
        if (p == 0) {
            working.erase(0, 1);
            continue;
        }
        const std::string segment = working.substr(0, p);
        working.erase(0, p + 1);
        result += segmentValue(segment).GetUTF8String();
    }
    // Removing forbidden characters after joining also cleans the values the callback gave, not
    // just the template's own text.
    return RemoveForbidden(PMString(result));
}

std::optional<PMString> QLFileNameTemplate::CommonValue(const std::string& segment, const Values& values) {
    // A selected node that is not a project counts as none, so the project placeholders come out
    // empty.
    const QLPanelNodeData* project = values.project && values.project->IsProject() ? &*values.project : nullptr;
    PMString value;
    if (segment == "project_code") {
        if (project) value = project->GetPrjFileNameText();
    } else if (segment == "file_name") {
        if (values.frontDocument) value = DocumentBaseName(values.frontDocument->GetName());
    } else if (segment == "user_name") {
        value = values.userName;
    } else if (segment == "project_group_name") {
        if (project && project->GetParent()) value = project->GetParent()->GetNodeName();
    } else if (segment == "project_name") {
        if (project) value = project->GetNodeName();
    } else if (segment == "status_id") {
        // The code shown selected in the status drop-down.
        if (project)
            if (const auto status = QLStatusChoice::ShownStatus(*project, values.statusPosition))
                value.AppendNumber(status->id);
    } else if (segment == "status_name") {
        if (project) value = values.statusText;
    } else if (segment == "page_number" || segment == "user_input") {
        return std::nullopt;
    } else {
        // Literal text between placeholders, such as "_" or "-", comes back as itself.
        value = PMString(segment);
    }
    value.SetTranslatable(false);
    return value;
}

PMString QLFileNameTemplate::DocumentBaseName(const PMString& documentName) {
    const std::string& name = documentName.GetUTF8String();
    // With no ".indd", find gives npos and substr keeps the whole name; "Cover.indd" gives "Cover"
    // and "a.indd.bak" gives "a".
    PMString base(name.substr(0, name.find(".indd")));
    base.SetTranslatable(false);
    return base;
}

PMString QLFileNameTemplate::RemoveForbidden(const PMString& text) {
    // strchr counts the terminating NUL as part of the set, which is why a NUL byte matches. Bytes
    // of multibyte UTF-8 characters are never ASCII, so those characters pass unchanged.
    std::string kept;
    // A NUL byte (which no file name can hold) goes as well.
    for (const char c : text.GetUTF8String())
        if (std::strchr(kForbiddenCharacters, c) == nullptr) kept += c;
    PMString result(kept);
    result.SetTranslatable(false);
    return result;
}
