#pragma once
// IQLWorkspaceStore: reads the storage file when it is made (the first time
// the workspace's settings or path list are used) and writes it after every
// change. Several processes may share the file: each holds the file's lock
// (QLStoreFileLock) while it reads or writes, and a write merges the changes
// this process made since it last read or wrote the file into what the file
// holds now (QLSettingsMerge), so that no process loses another's changes.
#include <string>

#include "host/sdk/ObjectModel.h"
#include "store/IQLWorkspaceStore.h"
#include "store/QLSettingsSecrets.h"

class QLWorkspaceStore : public CPMUnknown<IQLWorkspaceStore> {
public:
    explicit QLWorkspaceStore(Boss* boss);

    // IQLWorkspaceStore
    const QLSettingsData& GetSettings() const override { return settings_; }
    const K2Vector<QLDocumentPathEntry>& GetPaths() const override { return paths_; }
    bool Update(const QLSettingsData& settings, const K2Vector<QLDocumentPathEntry>& paths) override;
    std::string DescribePasswordStore() const override { return secrets_.Describe(); }

private:
    void Load();
    bool Save();
    // Moves a settings file that cannot be read (`problem` says why) aside
    // as settings.corrupt-STAMP and warns; `atSave` words the warning for a
    // file found damaged when saving.
    void KeepAside(const std::string& problem, bool atSave);

    std::string file_;
    QLSettingsSecrets secrets_;
    QLSettingsData settings_;
    K2Vector<QLDocumentPathEntry> paths_;
    // What the file held when this process last read or wrote it.
    QLSettingsData savedSettings_;
    K2Vector<QLDocumentPathEntry> savedPaths_;
    bool unsaved_ = false;
};
