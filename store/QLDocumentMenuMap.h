#pragma once
// IQLDocumentMenuMap, both on the workspace and on
// kQLSetDocumentMenuMapCmdBoss: the action-to-path map in memory. It is not
// kept between runs; the dynamic menu rebuilds it each time it is built.
// Adding an action that is already mapped replaces its path.
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/sdk/ObjectModel.h"
#include "store/api/IQLDocumentMenuMap.h"

class QLDocumentMenuMap : public CPMUnknown<IQLDocumentMenuMap> {
public:
    explicit QLDocumentMenuMap(Boss* boss) : CPMUnknown<IQLDocumentMenuMap>(boss) {}

    // IQLDocumentMenuMap
    void Clear() override {
        entries_.clear();
        positions_.clear();
    }
    void AddEntry(ActionID action, const PMString& path) override;
    PMString GetPath(ActionID action) const override;
    int32 GetEntryCount() const override { return static_cast<int32>(entries_.size()); }
    ActionID GetNthAction(int32 n) const override;

private:
    std::vector<std::pair<ActionID, PMString>> entries_;  // in the order added
    std::unordered_map<ActionID, size_t> positions_;      // of each action in entries_
};
