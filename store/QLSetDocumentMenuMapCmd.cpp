/*
 * Copies the command's menu map into each target workspace's map, clearing it first so that no
 * stale action remains; a workspace without a map sets kFailure while the others are still
 * updated.
 */
#include "store/QLSetDocumentMenuMapCmd.h"

#include "host/sdk/InterfacePtr.h"
#include "store/QLCommandTargets.h"
#include "store/api/IQLDocumentMenuMap.h"

ErrorCode QLSetDocumentMenuMapCmd::Do() {
    const auto* data = Sibling<IQLDocumentMenuMap>();
    const K2Vector<UIDRef> targets = QLCommandTargets::Workspaces(GetItemList());
    if (!data || targets.empty()) return kFailure;
    ErrorCode result = kSuccess;
    for (const UIDRef& ref : targets) {
        InterfacePtr<IQLDocumentMenuMap> map(ref, UseDefaultIID());
        if (!map) {
            result = kFailure;
            continue;
        }
        map->Clear();
        // Reading by index keeps the source's insertion order in the copy.
        for (int32 i = 0; i < data->GetEntryCount(); ++i) {
            const ActionID action = data->GetNthAction(i);
            map->AddEntry(action, data->GetPath(action));
        }
    }
    return result;
}
