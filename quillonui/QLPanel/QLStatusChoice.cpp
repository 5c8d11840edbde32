/*
 * Maps a configured status name to the project status that the send dialog's drop-down would
 * select. DefaultPosition finds an index in the full status list. ShownStatus reads that index as
 * a position among named statuses only. DefaultStatus first checks that the name exists and then
 * chains the two.
 */
#include "quillonui/QLPanel/QLStatusChoice.h"

#include "quillonui/common/QLTextUtils.h"

int32 QLStatusChoice::DefaultPosition(const QLPanelNodeData& project, const PMString& name) {
    int32 chosen = 0;
    for (int32 i = 0; i < project.StatusCount(); ++i)
        if (QLTextUtils::EqualIgnoringCase(project.GetNthStatus(i).name, name)) chosen = i;
    return chosen;
}

std::optional<StatusCodeInfo> QLStatusChoice::ShownStatus(const QLPanelNodeData& project, int32 position) {
    if (position < 0) return std::nullopt;
    int32 listed = 0;
    for (int32 i = 0; i < project.StatusCount(); ++i) {
        const StatusCodeInfo& status = project.GetNthStatus(i);
        if (status.name.IsEmpty()) continue;
        // Unnamed statuses are skipped before counting, so with names "", X, Y, position 1 yields
        // Y.
        if (listed++ == position) return status;
    }
    return std::nullopt;
}

std::optional<StatusCodeInfo> QLStatusChoice::DefaultStatus(const QLPanelNodeData& project, const PMString& name) {
    for (int32 i = 0; i < project.StatusCount(); ++i)
        if (QLTextUtils::EqualIgnoringCase(project.GetNthStatus(i).name, name))
            return ShownStatus(project, DefaultPosition(project, name));
    return std::nullopt;
}

PMString QLStatusChoice::IDText(const StatusCodeInfo& status) {
    PMString id;
    id.SetTranslatable(false);
    id.AppendNumber(status.id);
    return id;
}
