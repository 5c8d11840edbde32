#pragma once
// A database of persistent objects kept in memory: each object is a boss
// that the database holds one reference to until it goes.
#include <map>
#include <mutex>

#include "host/sdk/IDataBase.h"
#include "host/sdk/ObjectModel.h"

class Database final : public IDataBase {
public:
    explicit Database(PMString name);
    ~Database() override;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Makes a new object of the class; answers its UID, or kInvalidUID for an
    // unknown class. The first object made is the root.
    UID NewObject(ClassID cls);
    void DeleteObject(UID uid);

    IPMUnknown* Instantiate(UID uid, PMIID iid) const override;
    UID GetRootUID() const override { return root_; }
    ClassID GetClass(UID uid) const override;
    PMString GetName() const override { return name_; }
    void SetName(const PMString& name) { name_ = name; }

private:
    PMString name_;
    mutable std::mutex lock_;
    std::map<UID, Boss*> objects_;
    UID next_ = 1;
    UID root_ = kInvalidUID;
};
