#include "quillonui/QLPanel/QLStatusChoice.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Equal names, letter case of ASCII letters aside.
bool SameNameIgnoringCase(const PMString& a, const PMString& b) {
    const std::string& x = a.GetUTF8String();
    const std::string& y = b.GetUTF8String();
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
        return std::tolower(static_cast<unsigned char>(p)) == std::tolower(static_cast<unsigned char>(q));
    });
}

}  // namespace

int32 QLStatusChoice::DefaultPosition(const QLPanelNodeData& project, const PMString& name) {
    int32 chosen = 0;
    for (int32 i = 0; i < project.StatusCount(); ++i)
        if (SameNameIgnoringCase(project.GetNthStatus(i).name, name)) chosen = i;
    return chosen;
}

std::optional<StatusCodeInfo> QLStatusChoice::ShownStatus(const QLPanelNodeData& project, int32 position) {
    if (position < 0) return std::nullopt;
    int32 listed = 0;
    for (int32 i = 0; i < project.StatusCount(); ++i) {
        const StatusCodeInfo& status = project.GetNthStatus(i);
        if (status.name.IsEmpty()) continue;
        if (listed++ == position) return status;
    }
    return std::nullopt;
}

std::optional<StatusCodeInfo> QLStatusChoice::DefaultStatus(const QLPanelNodeData& project, const PMString& name) {
    for (int32 i = 0; i < project.StatusCount(); ++i)
        if (SameNameIgnoringCase(project.GetNthStatus(i).name, name))
            return ShownStatus(project, DefaultPosition(project, name));
    return std::nullopt;
}

PMString QLStatusChoice::IDText(const StatusCodeInfo& status) {
    PMString id;
    id.SetTranslatable(false);
    id.AppendNumber(status.id);
    return id;
}
