/*
 * Writes the command's path list into each target workspace's store together with that store's
 * current settings, and answers kFailure if any store is missing or its Update fails.
 */
#include "store/QLSetDocumentPathListCmd.h"

#include "host/sdk/InterfacePtr.h"
#include "store/IQLWorkspaceStore.h"
#include "store/QLCommandTargets.h"

ErrorCode QLSetDocumentPathListCmd::Do() {
    const auto* data = Sibling<IQLDocumentPathList>();
    const K2Vector<UIDRef> targets = QLCommandTargets::Workspaces(GetItemList());
    if (!data || targets.empty()) return kFailure;
    // Read once, so every workspace gets the same list.
    const K2Vector<QLDocumentPathEntry> paths = data->GetPaths();
    ErrorCode result = kSuccess;
    for (const UIDRef& ref : targets) {
        InterfacePtr<IQLWorkspaceStore> store(ref, UseDefaultIID());
        if (!store || !store->Update(store->GetSettings(), paths)) result = kFailure;
    }
    return result;
}
