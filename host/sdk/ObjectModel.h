#pragma once
// The host's object model: boss classes made of implementations, created by
// registered factories.
//
// A boss class lists, per interface ID, the implementation that provides it.
// Implementations are created on demand, the first time their interface is
// queried, and destroyed with the boss when its last reference goes. A newly
// created boss starts with one reference, which CreateObject hands over to
// the caller together with the interface asked for.
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/sdk/IPMUnknown.h"

class IPMUnknown;
class IDataBase;
class Boss;

// One implementation factory: how to make and destroy the implementation
// object on a boss.
struct ImplementationFactory {
    ImplementationID id;
    const char* name;
    IPMUnknown* (*create)(Boss* boss);
    void (*destroy)(IPMUnknown* impl);
};

// Makes an ImplementationFactory for class Impl, whose constructor takes the
// boss it belongs to.
template <class Impl>
ImplementationFactory MakeFactory(ImplementationID id, const char* name) {
    return ImplementationFactory{id, name,
                                 [](Boss* boss) -> IPMUnknown* { return static_cast<IPMUnknown*>(new Impl(boss)); },
                                 [](IPMUnknown* impl) { delete static_cast<Impl*>(impl); }};
}

class ObjectModel {
public:
    static ObjectModel& Instance();

    // Registers an implementation factory; a later registration of the same
    // ID replaces the earlier one.
    void RegisterFactory(const ImplementationFactory& f);
    void UnregisterFactory(ImplementationID id);
    bool HasFactory(ImplementationID id) const;
    // The name the factory registered for `id` gives; empty when there is none.
    std::string FactoryName(ImplementationID id) const;

    // Declares a boss class that starts with every interface of `parent`
    // (looked up when a boss is made, so later add-ins to the parent count);
    // its own entries override the parent's for the same interface ID.
    void DefineClass(ClassID cls, ClassID parent = ClassID{});
    // Declares a boss class, or adds interfaces to an existing one (an add-in).
    void AddInterface(ClassID cls, PMIID iid, ImplementationID impl);
    void RemoveInterface(ClassID cls, PMIID iid);
    bool HasClass(ClassID cls) const;
    // Where an implementation serves: every boss class that lists it itself
    // (not through a parent), with the interface ID it provides there.
    struct Placement {
        ClassID cls;
        PMIID iid;
    };
    std::vector<Placement> PlacesOf(ImplementationID impl) const;

    // Creates a boss of class `cls` and answers its `iid` interface, owned by
    // the caller; null when the class or the interface does not exist.
    IPMUnknown* CreateObject(ClassID cls, PMIID iid);
    // Creates a boss and answers it with its creation reference (host use:
    // databases keep their objects this way). Null for an unknown class.
    Boss* CreateBoss(ClassID cls);
    template <class T>
    T* CreateObject(ClassID cls, PMIID iid = T::kDefaultIID) {
        return static_cast<T*>(CreateObject(cls, iid));
    }

private:
    friend class Boss;
    struct Entry {
        PMIID iid;
        ImplementationID impl;
    };
    struct ClassDef {
        ClassID cls;
        ClassID parent;
        std::vector<Entry> entries;
    };

    // A copy, so that registrations on other threads cannot leave it dangling.
    std::optional<ImplementationFactory> FindFactory(ImplementationID id) const;
    std::vector<Entry> EntriesOf(ClassID cls) const;
    ClassDef* FindClass(ClassID cls);
    const ClassDef* FindClass(ClassID cls) const;

    mutable std::mutex lock_;
    std::vector<ImplementationFactory> factories_;
    std::vector<ClassDef> classes_;
};

// A boss object. Plug-in code never sees this class: it holds interfaces.
class Boss final {
public:
    ClassID GetClass() const { return cls_; }
    // The database and UID of a persistent boss (null and kInvalidUID otherwise).
    IDataBase* GetDataBase() const { return db_; }
    UID GetUID() const { return uid_; }
    void SetPersistence(IDataBase* db, UID uid) {
        db_ = db;
        uid_ = uid;
    }
    IPMUnknown* Query(PMIID iid);
    // Adds the slots of interfaces added to the class since the boss was made.
    void PickUpAddIns();
    void AddRef() { ++refs_; }
    void Release();

private:
    friend class ObjectModel;
    explicit Boss(ClassID cls);
    ~Boss();
    IPMUnknown* QuerySlots(PMIID iid);

    struct Slot {
        PMIID iid;
        ImplementationID implID;
        IPMUnknown* impl = nullptr;
        void (*destroy)(IPMUnknown*) = nullptr;
    };
    ClassID cls_;
    IDataBase* db_ = nullptr;
    UID uid_ = kInvalidUID;
    // A deque keeps slot references valid while later add-ins to the class
    // (a plug-in loaded after the boss was made) append slots.
    std::deque<Slot> slots_;
    std::atomic<int> refs_{1};
    std::mutex lock_;
};

// Base of every implementation: forwards the IPMUnknown operations to the
// boss it belongs to.
template <class Interface>
class CPMUnknown : public Interface {
public:
    explicit CPMUnknown(Boss* boss) : boss_(boss) {}
    IPMUnknown* QueryInterface(PMIID iid) const override { return boss_->Query(iid); }
    void AddRef() const override { boss_->AddRef(); }
    void Release() const override { boss_->Release(); }

protected:
    Boss* GetBoss() const { return boss_; }
    // Another interface of the same boss, without a new reference (the boss
    // outlives the call).
    template <class T>
    T* Sibling(PMIID iid = T::kDefaultIID) const {
        IPMUnknown* p = boss_->Query(iid);
        if (p) p->Release();
        return static_cast<T*>(p);
    }
    const IPMUnknown* This() const { return this; }

private:
    Boss* boss_;
};
