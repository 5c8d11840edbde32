#pragma once
// Merging one process's changes into the settings file that another process
// may have changed meanwhile. `base` is what this process last read from or
// wrote to the file, `mine` what it holds now, `disk` what the file holds
// now. The answer is `disk` with the changes from `base` to `mine` applied:
// every field this process changed takes its value; the sent-document list
// loses the entries this process removed and gains, at its end and in their
// order, the entries it added (entries count as often as they occur).
#include "host/sdk/K2Vector.h"
#include "store/QLSettingsData.h"
#include "store/api/IQLDocumentPathList.h"

namespace QLSettingsMerge {

QLSettingsData Settings(const QLSettingsData& base, const QLSettingsData& mine, const QLSettingsData& disk);
K2Vector<QLDocumentPathEntry> Paths(const K2Vector<QLDocumentPathEntry>& base,
                                    const K2Vector<QLDocumentPathEntry>& mine,
                                    const K2Vector<QLDocumentPathEntry>& disk);

}  // namespace QLSettingsMerge
