/*
 * Keeps the process-wide registry of implementation factories and boss class definitions, both
 * guarded by the model's mutex, and builds bosses from it. A boss copies its class's flattened
 * interface list, with its own entries ahead of its ancestors', into slots when it is made. A
 * query fills a slot lazily by calling the factory, and a miss re-reads the class once so that
 * interfaces added later are picked up. References are counted on the boss, and the last Release
 * destroys the made implementations in reverse slot order.
 */
#include "host/sdk/ObjectModel.h"

#include <algorithm>

// A function-local static, made on first use and shared by every caller.
ObjectModel& ObjectModel::Instance() {
    static ObjectModel model;
    return model;
}

void ObjectModel::RegisterFactory(const ImplementationFactory& f) {
    std::lock_guard g(lock_);
    // Factories are matched by ID; re-registering replaces the entry in place, so the list never
    // holds two factories for one ID.
    auto it = std::find_if(factories_.begin(), factories_.end(), [&](auto& e) { return e.id == f.id; });
    if (it != factories_.end())
        *it = f;
    else
        factories_.push_back(f);
}

void ObjectModel::UnregisterFactory(ImplementationID id) {
    std::lock_guard g(lock_);
    // An unknown ID leaves the list unchanged; slots that already made an implementation keep the
    // destroy function they copied.
    std::erase_if(factories_, [&](auto& e) { return e.id == id; });
}

bool ObjectModel::HasFactory(ImplementationID id) const { return FindFactory(id).has_value(); }

std::string ObjectModel::FactoryName(ImplementationID id) const {
    const std::optional<ImplementationFactory> f = FindFactory(id);
    // A registered factory with a null name also gives an empty string.
    return f && f->name ? std::string(f->name) : std::string();
}

std::vector<ObjectModel::Placement> ObjectModel::PlacesOf(ImplementationID impl) const {
    std::lock_guard g(lock_);
    std::vector<Placement> places;
    // Only a class's own entries are searched, so an implementation reached through a parent is
    // not reported for the child class.
    for (const ClassDef& c : classes_)
        for (const Entry& e : c.entries)
            if (e.impl == impl) places.push_back({c.cls, e.iid});
    return places;
}

std::optional<ImplementationFactory> ObjectModel::FindFactory(ImplementationID id) const {
    std::lock_guard g(lock_);
    auto it = std::find_if(factories_.begin(), factories_.end(), [&](auto& e) { return e.id == id; });
    if (it == factories_.end()) return std::nullopt;
    return *it;
}

// Takes no lock: every caller already holds lock_, and a std::mutex must not be locked twice by
// one thread.
ObjectModel::ClassDef* ObjectModel::FindClass(ClassID cls) {
    auto it = std::find_if(classes_.begin(), classes_.end(), [&](auto& c) { return c.cls == cls; });
    return it == classes_.end() ? nullptr : &*it;
}

const ObjectModel::ClassDef* ObjectModel::FindClass(ClassID cls) const {
    auto it = std::find_if(classes_.begin(), classes_.end(), [&](auto& c) { return c.cls == cls; });
    return it == classes_.end() ? nullptr : &*it;
}

void ObjectModel::DefineClass(ClassID cls, ClassID parent) {
    std::lock_guard g(lock_);
    // Redefining an existing class only replaces its parent; its entries stay.
    if (ClassDef* c = FindClass(cls))
        c->parent = parent;
    else
        classes_.push_back(ClassDef{cls, parent, {}});
}

void ObjectModel::AddInterface(ClassID cls, PMIID iid, ImplementationID impl) {
    std::lock_guard g(lock_);
    ClassDef* c = FindClass(cls);
    if (!c) {
        // An unknown class is made without a parent, so AddInterface alone declares a root class
        // until DefineClass gives it one.
        classes_.push_back(ClassDef{cls, ClassID{}, {}});
        c = &classes_.back();
    }
    // One entry per interface ID: a second AddInterface for the same ID swaps the implementation.
    auto e = std::find_if(c->entries.begin(), c->entries.end(), [&](auto& x) { return x.iid == iid; });
    if (e != c->entries.end())
        e->impl = impl;
    else
        c->entries.push_back(Entry{iid, impl});
}

void ObjectModel::RemoveInterface(ClassID cls, PMIID iid) {
    std::lock_guard g(lock_);
    // Removes the class's own entry only; bosses already made keep their slot, and a parent's
    // entry for the same ID then serves bosses made later.
    for (auto& c : classes_)
        if (c.cls == cls) std::erase_if(c.entries, [&](auto& x) { return x.iid == iid; });
}

bool ObjectModel::HasClass(ClassID cls) const {
    std::lock_guard g(lock_);
    return std::any_of(classes_.begin(), classes_.end(), [&](auto& c) { return c.cls == cls; });
}

std::vector<ObjectModel::Entry> ObjectModel::EntriesOf(ClassID cls) const {
    std::lock_guard g(lock_);
    std::vector<Entry> result;
    // Walk up the parents; an entry of a class hides its ancestors' for the
    // same interface. A depth bound guards against a cycle in the definitions.
    int depth = 0;
    // Example: for class B with parent A, both listing interface X, B's X is added first and A's X
    // is skipped; A's other entries follow B's.
    for (const ClassDef* c = FindClass(cls); c && depth < 64;
         c = c->parent.IsValid() ? FindClass(c->parent) : nullptr, ++depth) {
        for (const auto& e : c->entries)
            if (std::none_of(result.begin(), result.end(), [&](auto& x) { return x.iid == e.iid; }))
                result.push_back(e);
    }
    return result;
}

Boss* ObjectModel::CreateBoss(ClassID cls) {
    if (!HasClass(cls)) return nullptr;
    return new Boss(cls);
}

IPMUnknown* ObjectModel::CreateObject(ClassID cls, PMIID iid) {
    Boss* boss = CreateBoss(cls);  // starts with the creator's reference
    if (!boss) return nullptr;
    // When the class lacks `iid`, this is null and the Release below deletes the boss, since
    // nothing else holds it.
    IPMUnknown* result = boss->Query(iid);
    boss->Release();  // the factory drops its own; the caller holds the query's
    return result;
}

Boss::Boss(ClassID cls) : cls_(cls) {
    // Slots start without implementations; each is made only on its first query.
    for (const auto& e : ObjectModel::Instance().EntriesOf(cls)) slots_.push_back(Slot{e.iid, e.impl});
}

Boss::~Boss() {
    // Tear down in reverse order of the class's interface list.
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it)
        if (it->impl) it->destroy(it->impl);
}

void Boss::PickUpAddIns() {
    // The model's entries are read before the boss lock is taken, so the two locks are never held
    // together here; existing slots keep their implementation even if the class now names another
    // one.
    const auto entries = ObjectModel::Instance().EntriesOf(cls_);
    std::lock_guard g(lock_);
    for (const auto& e : entries)
        if (std::none_of(slots_.begin(), slots_.end(), [&](auto& s) { return s.iid == e.iid; }))
            slots_.push_back(Slot{e.iid, e.impl});
}

IPMUnknown* Boss::Query(PMIID iid) {
    // Example: an interface added to the class after this boss was made misses on the first pass
    // and is found on the second, after PickUpAddIns.
    for (int pass = 0; pass < 2; ++pass) {
        if (IPMUnknown* found = QuerySlots(iid)) return found;
        if (pass == 0) PickUpAddIns();
    }
    return nullptr;
}

// Answers the implementation with a new reference on the boss; null when no slot has the ID or the
// slot's factory is not registered.
IPMUnknown* Boss::QuerySlots(PMIID iid) {
    std::unique_lock g(lock_);
    for (auto& s : slots_) {
        if (!(s.iid == iid)) continue;
        if (!s.impl) {
            const auto f = ObjectModel::Instance().FindFactory(s.implID);
            if (!f) return nullptr;
            s.destroy = f->destroy;
            auto create = f->create;
            g.unlock();  // the constructor may query other interfaces of this boss
            // `s` stays usable while unlocked because slots are only appended, and appending to a
            // deque keeps references to its elements valid.
            IPMUnknown* made = create(this);
            g.lock();
            // Keeps one implementation per slot: the first one stored wins and the later one is
            // destroyed.
            if (s.impl)
                s.destroy(made);  // made meanwhile by a nested query
            else
                s.impl = made;
        }
        // The reference is counted on the boss, not on the implementation; CPMUnknown's Release
        // comes back to Boss::Release.
        AddRef();
        return s.impl;
    }
    return nullptr;
}

void Boss::Release() {
    // The last reference deletes the boss, whose destructor destroys every implementation it made.
    if (--refs_ == 0) delete this;
}
