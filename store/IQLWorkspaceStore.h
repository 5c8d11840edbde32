#pragma once
// The workspace's persistent data as one unit, on kWorkspaceBoss. The
// workspace's IQLSettings and IQLDocumentPathList and the commands read and
// change the data through it, so that loading and saving happen in one
// place. Private to the store.
#include <string>

#include "host/sdk/IPMUnknown.h"
#include "host/sdk/K2Vector.h"
#include "store/QLSettingsData.h"
#include "store/QLStoreImplID.h"
#include "store/api/IQLDocumentPathList.h"

class IQLWorkspaceStore : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IQLWORKSPACESTORE;
    virtual const QLSettingsData& GetSettings() const = 0;
    virtual const K2Vector<QLDocumentPathEntry>& GetPaths() const = 0;
    // Replaces the data and writes the storage file when anything changed
    // (or an earlier write failed). When the file cannot be written the user
    // is told, the file keeps its previous content, the new values still hold
    // for this run, and the answer is false.
    virtual bool Update(const QLSettingsData& settings, const K2Vector<QLDocumentPathEntry>& paths) = 0;
    // Where the passwords are kept, for the user (QLSettingsSecrets::Describe).
    virtual std::string DescribePasswordStore() const = 0;
};
