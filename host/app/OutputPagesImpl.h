/*
 * Holds the UIDs of the pages or spreads to export, in the order appended, with the database they
 * belong to.
 */
#pragma once
// IOutputPages on kPDFExportCmdBoss: the pages or spreads to export.
#include <vector>

#include "host/sdk/IOutputPages.h"
#include "host/sdk/ObjectModel.h"

class OutputPagesImpl : public CPMUnknown<IOutputPages> {
public:
    explicit OutputPagesImpl(Boss* boss) : CPMUnknown<IOutputPages>(boss) {}

    // IOutputPages
    void Clear() override {
        // Clear also forgets the database, so SetDataBase must be called again before the list is
        // used.
        items_.clear();
        db_ = nullptr;
    }
    void SetDataBase(IDataBase* db) override { db_ = db; }
    IDataBase* GetDataBase() const override { return db_; }
    void AppendOutputPageUID(UID item) override { items_.push_back(item); }
    int32 GetOutputPageCount() const override { return static_cast<int32>(items_.size()); }
    UID GetNthOutputPageUID(int32 index) const override {
        // An index outside 0 to count minus 1 gives kInvalidUID rather than reading past the
        // vector.
        return index >= 0 && index < GetOutputPageCount() ? items_[static_cast<size_t>(index)] : kInvalidUID;
    }

private:
    IDataBase* db_ = nullptr;
    std::vector<UID> items_;
};
