#pragma once
// A counted reference to one interface of a boss. Releases it when it goes.
//
//   InterfacePtr<IQLSettings> settings(workspace, UseDefaultIID());  // query: shared
//   InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kSomeCmdBoss)); // adopt: owned
#include <utility>

#include "host/sdk/IPMUnknown.h"
#include "host/sdk/UIDRef.h"

struct UseDefaultIID {};

// The `iid` interface of the object a UIDRef names, owned by the caller.
IPMUnknown* Instantiate(const UIDRef& ref, PMIID iid);
// The reference of a persistent interface's boss (UIDRef::gNull when it has none).
UIDRef GetUIDRef(const IPMUnknown* obj);
inline IDataBase* GetDataBase(const IPMUnknown* obj) { return GetUIDRef(obj).GetDataBase(); }

template <class T>
class InterfacePtr {
public:
    InterfacePtr() = default;
    // Adopts a reference the caller already owns (a new object, or the result
    // of a Query... function).
    explicit InterfacePtr(T* owned) : p_(owned) {}
    // Queries `from` for `iid`; `from` keeps its own reference.
    InterfacePtr(const IPMUnknown* from, PMIID iid)
        : p_(from ? static_cast<T*>(from->QueryInterface(iid)) : nullptr) {}
    InterfacePtr(const IPMUnknown* from, UseDefaultIID) : InterfacePtr(from, T::kDefaultIID) {}
    InterfacePtr(const UIDRef& ref, PMIID iid) : p_(static_cast<T*>(Instantiate(ref, iid))) {}
    InterfacePtr(const UIDRef& ref, UseDefaultIID) : InterfacePtr(ref, T::kDefaultIID) {}
    template <class U>
    InterfacePtr(const InterfacePtr<U>& from, PMIID iid) : InterfacePtr(from.get(), iid) {}
    template <class U>
    InterfacePtr(const InterfacePtr<U>& from, UseDefaultIID) : InterfacePtr(from.get(), T::kDefaultIID) {}

    InterfacePtr(const InterfacePtr& o) : p_(o.p_) { if (p_) p_->AddRef(); }
    InterfacePtr(InterfacePtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    InterfacePtr& operator=(InterfacePtr o) noexcept { std::swap(p_, o.p_); return *this; }
    ~InterfacePtr() { if (p_) p_->Release(); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }  // NOLINT: handed to host calls like a plain pointer
    // Gives up the reference to the caller.
    T* forget() { return std::exchange(p_, nullptr); }
    void reset(T* owned = nullptr) { InterfacePtr tmp(owned); std::swap(p_, tmp.p_); }

private:
    T* p_ = nullptr;
};
