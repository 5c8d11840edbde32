/*
 * Identifies a persistent object by its database pointer and UID, and groups UIDs of one database
 * into a list whose entries become UIDRefs again through GetRef.
 */
#pragma once
// The reference of a persistent object: its database and its UID there.
#include <compare>
#include <vector>

#include "host/sdk/HostTypes.h"

class IDataBase;

class UIDRef {
public:
    UIDRef() = default;
    UIDRef(IDataBase* db, UID uid) : db_(db), uid_(uid) {}
    IDataBase* GetDataBase() const { return db_; }
    UID GetUID() const { return uid_; }
    // Both parts are needed; a database with kInvalidUID is still invalid.
    bool IsValid() const { return db_ != nullptr && uid_ != kInvalidUID; }
    static const UIDRef gNull;
    friend bool operator==(const UIDRef&, const UIDRef&) = default;
    // Orders by database pointer first, then by UID, so references of one database sort together.
    friend auto operator<=>(const UIDRef& a, const UIDRef& b) {
        if (auto c = std::compare_three_way{}(a.db_, b.db_); std::is_neq(c)) return c;
        return std::compare_three_way{}(a.uid_, b.uid_);
    }

private:
    IDataBase* db_ = nullptr;
    UID uid_ = kInvalidUID;
};

// A list of objects of one database.
class UIDList {
public:
    UIDList() = default;
    explicit UIDList(IDataBase* db) : db_(db) {}
    // An invalid reference gives an empty list that still keeps the reference's database.
    explicit UIDList(const UIDRef& ref) : db_(ref.GetDataBase()) { if (ref.IsValid()) uids_.push_back(ref.GetUID()); }
    IDataBase* GetDataBase() const { return db_; }
    int32 Length() const { return static_cast<int32>(uids_.size()); }
    bool IsEmpty() const { return uids_.empty(); }
    void Append(UID uid) { uids_.push_back(uid); }
    // No bounds check: i must lie in 0 to Length()-1.
    UID operator[](int32 i) const { return uids_[static_cast<size_t>(i)]; }
    UIDRef GetRef(int32 i) const { return UIDRef(db_, uids_[static_cast<size_t>(i)]); }

private:
    IDataBase* db_ = nullptr;
    std::vector<UID> uids_;
};
