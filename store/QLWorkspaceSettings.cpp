/*
 * Reads the sibling store's settings, or static defaults without a store.
 */
#include "store/QLWorkspaceSettings.h"

const QLSettingsData& QLWorkspaceSettings::Current() const {
    static const QLSettingsData kDefaults;
    const auto* store = Sibling<IQLWorkspaceStore>();
    return store ? store->GetSettings() : kDefaults;
}
