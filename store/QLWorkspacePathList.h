#pragma once
// IQLDocumentPathList on the workspace: the stored sent-document list, in
// order, duplicates kept as given. Each change saves the storage file.
#include "host/sdk/ObjectModel.h"
#include "store/api/IQLDocumentPathList.h"

class QLWorkspacePathList : public CPMUnknown<IQLDocumentPathList> {
public:
    explicit QLWorkspacePathList(Boss* boss) : CPMUnknown<IQLDocumentPathList>(boss) {}

    // IQLDocumentPathList
    K2Vector<QLDocumentPathEntry> GetPaths() const override;
    void SetPaths(const K2Vector<QLDocumentPathEntry>& paths) override;
    void AddPath(const QLDocumentPathEntry& entry) override;
};
