/*
 * Merges the fields set on the command into each target workspace's stored settings, then saves
 * them through Update together with the workspace's unchanged path list.
 */
#include "store/QLSetSettingsCmd.h"

#include "host/sdk/InterfacePtr.h"
#include "store/IQLWorkspaceStore.h"
#include "store/QLCommandTargets.h"
#include "store/QLSettingsCmdData.h"

ErrorCode QLSetSettingsCmd::Do() {
    // The cast is needed because ApplyTo is on QLSettingsCmdData and knows which fields were set;
    // any other IQLSettings gives null and kFailure.
    const auto* data = dynamic_cast<const QLSettingsCmdData*>(Sibling<IQLSettings>());
    const K2Vector<UIDRef> targets = QLCommandTargets::Workspaces(GetItemList());
    if (!data || targets.empty()) return kFailure;
    ErrorCode result = kSuccess;
    for (const UIDRef& ref : targets) {
        InterfacePtr<IQLWorkspaceStore> store(ref, UseDefaultIID());
        if (!store) {
            result = kFailure;
            continue;
        }
        QLSettingsData settings = store->GetSettings();
        data->ApplyTo(settings);
        if (!store->Update(settings, store->GetPaths())) result = kFailure;
    }
    return result;
}
