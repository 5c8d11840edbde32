/*
 * Keeps persistent bosses in a UID-ordered map guarded by a mutex. UIDs are handed out from 1
 * upward and are never reused.
 */
#include "host/app/Database.h"

Database::Database(PMString name) : name_(std::move(name)) {}

Database::~Database() {
    // Newest first, so that objects go before the objects made before them.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) it->second->Release();
}

// The boss is created before the lock is taken; root_ is set only by the first object that is made
// successfully.
UID Database::NewObject(ClassID cls) {
    Boss* boss = ObjectModel::Instance().CreateBoss(cls);
    if (!boss) return kInvalidUID;
    std::lock_guard g(lock_);
    const UID uid = next_++;
    boss->SetPersistence(this, uid);
    objects_.emplace(uid, boss);
    if (root_ == kInvalidUID) root_ = uid;
    return uid;
}

void Database::DeleteObject(UID uid) {
    // The boss is unlinked under the lock but released after the lock is dropped, so a release
    // that calls back into the database cannot block on the non-recursive mutex.
    Boss* boss = nullptr;
    {
        std::lock_guard g(lock_);
        auto it = objects_.find(uid);
        if (it == objects_.end()) return;
        boss = it->second;
        objects_.erase(it);
    }
    boss->Release();
}

IPMUnknown* Database::Instantiate(UID uid, PMIID iid) const {
    Boss* boss = nullptr;
    {
        std::lock_guard g(lock_);
        auto it = objects_.find(uid);
        if (it == objects_.end()) return nullptr;
        boss = it->second;
    }
    return boss->Query(iid);
}

ClassID Database::GetClass(UID uid) const {
    std::lock_guard g(lock_);
    auto it = objects_.find(uid);
    return it == objects_.end() ? ClassID{} : it->second->GetClass();
}
