#pragma once
// The objects a store command changes.
#include "host/sdk/K2Vector.h"
#include "host/sdk/UIDRef.h"

namespace QLCommandTargets {

// The command's item list; for the workspace commands an empty item list
// stands for the session's workspace.
K2Vector<UIDRef> Workspaces(const UIDList& items);
K2Vector<UIDRef> Items(const UIDList& items);

}  // namespace QLCommandTargets
