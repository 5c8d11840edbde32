#pragma once
// The one rule for which of a project's statuses a send means: the status
// the send dialog's drop-down shows selected. The drop-down lists the
// project's statuses with a name, in the project's order; several may share
// a name, and each is its own code. The send's file name, job ticket, upload
// and document data take the code shown selected, and the status question
// on opening takes the code the drop-down would select at first for the
// configured name.
#include <optional>

#include "host/sdk/HostTypes.h"
#include "host/sdk/PMString.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanel/StatusCodeInfo.h"

class QLStatusChoice {
public:
    // The position the drop-down selects at first for `name`: that of the
    // last status whose name equals it ignoring letter case, else 0.
    // Positions count in the project's status list.
    static int32 DefaultPosition(const QLPanelNodeData& project, const PMString& name);
    // The status the drop-down shows at `position`: the project's
    // position-th status with a name (statuses without one are not listed);
    // nothing when there is none there.
    static std::optional<StatusCodeInfo> ShownStatus(const QLPanelNodeData& project, int32 position);
    // The status the drop-down would show selected at first for `name`,
    // when the project has a status of that name (ignoring letter case).
    static std::optional<StatusCodeInfo> DefaultStatus(const QLPanelNodeData& project, const PMString& name);
    // A status id in decimal, marked as not to be translated.
    static PMString IDText(const StatusCodeInfo& status);
};
