#pragma once
// IQLDocumentPathList on kQLSetDocumentPathListCmdBoss: the list the command
// stores, built by SetPaths and AddPath.
#include "host/sdk/ObjectModel.h"
#include "store/api/IQLDocumentPathList.h"

class QLDocumentPathListCmdData : public CPMUnknown<IQLDocumentPathList> {
public:
    explicit QLDocumentPathListCmdData(Boss* boss) : CPMUnknown<IQLDocumentPathList>(boss) {}

    // IQLDocumentPathList
    K2Vector<QLDocumentPathEntry> GetPaths() const override { return paths_; }
    void SetPaths(const K2Vector<QLDocumentPathEntry>& paths) override { paths_ = paths; }
    void AddPath(const QLDocumentPathEntry& entry) override { paths_.push_back(entry); }

private:
    K2Vector<QLDocumentPathEntry> paths_;
};
