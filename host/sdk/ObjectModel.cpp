#include "host/sdk/ObjectModel.h"

#include <algorithm>

ObjectModel& ObjectModel::Instance() {
    static ObjectModel model;
    return model;
}

void ObjectModel::RegisterFactory(const ImplementationFactory& f) {
    std::lock_guard g(lock_);
    auto it = std::find_if(factories_.begin(), factories_.end(), [&](auto& e) { return e.id == f.id; });
    if (it != factories_.end()) *it = f;
    else factories_.push_back(f);
}

void ObjectModel::UnregisterFactory(ImplementationID id) {
    std::lock_guard g(lock_);
    std::erase_if(factories_, [&](auto& e) { return e.id == id; });
}

bool ObjectModel::HasFactory(ImplementationID id) const { return FindFactory(id) != nullptr; }

const ImplementationFactory* ObjectModel::FindFactory(ImplementationID id) const {
    std::lock_guard g(lock_);
    auto it = std::find_if(factories_.begin(), factories_.end(), [&](auto& e) { return e.id == id; });
    return it == factories_.end() ? nullptr : &*it;
}

void ObjectModel::AddInterface(ClassID cls, PMIID iid, ImplementationID impl) {
    std::lock_guard g(lock_);
    auto it = std::find_if(classes_.begin(), classes_.end(), [&](auto& c) { return c.cls == cls; });
    if (it == classes_.end()) {
        classes_.push_back(ClassDef{cls, {}});
        it = classes_.end() - 1;
    }
    auto e = std::find_if(it->entries.begin(), it->entries.end(), [&](auto& x) { return x.iid == iid; });
    if (e != it->entries.end()) e->impl = impl;
    else it->entries.push_back(Entry{iid, impl});
}

void ObjectModel::RemoveInterface(ClassID cls, PMIID iid) {
    std::lock_guard g(lock_);
    for (auto& c : classes_)
        if (c.cls == cls) std::erase_if(c.entries, [&](auto& x) { return x.iid == iid; });
}

bool ObjectModel::HasClass(ClassID cls) const {
    std::lock_guard g(lock_);
    return std::any_of(classes_.begin(), classes_.end(), [&](auto& c) { return c.cls == cls; });
}

std::vector<ObjectModel::Entry> ObjectModel::EntriesOf(ClassID cls) const {
    std::lock_guard g(lock_);
    for (auto& c : classes_)
        if (c.cls == cls) return c.entries;
    return {};
}

Boss* ObjectModel::CreateBoss(ClassID cls) {
    if (!HasClass(cls)) return nullptr;
    return new Boss(cls);
}

IPMUnknown* ObjectModel::CreateObject(ClassID cls, PMIID iid) {
    Boss* boss = CreateBoss(cls);  // starts with the creator's reference
    if (!boss) return nullptr;
    IPMUnknown* result = boss->Query(iid);
    boss->Release();  // the factory drops its own; the caller holds the query's
    return result;
}

Boss::Boss(ClassID cls) : cls_(cls) {
    for (const auto& e : ObjectModel::Instance().EntriesOf(cls)) slots_.push_back(Slot{e.iid, e.impl});
}

Boss::~Boss() {
    // Tear down in reverse order of the class's interface list.
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it)
        if (it->impl) it->destroy(it->impl);
}

IPMUnknown* Boss::Query(PMIID iid) {
    std::unique_lock g(lock_);
    for (auto& s : slots_) {
        if (!(s.iid == iid)) continue;
        if (!s.impl) {
            const ImplementationFactory* f = ObjectModel::Instance().FindFactory(s.implID);
            if (!f) return nullptr;
            s.destroy = f->destroy;
            auto create = f->create;
            g.unlock();  // the constructor may query other interfaces of this boss
            IPMUnknown* made = create(this);
            g.lock();
            if (s.impl) s.destroy(made);  // made meanwhile by a nested query
            else s.impl = made;
        }
        AddRef();
        return s.impl;
    }
    return nullptr;
}

void Boss::Release() {
    if (--refs_ == 0) delete this;
}
