#pragma once
// The list of the plug-in's implementation factories. Each implementation's
// source defines one record; the records chain themselves into one list at
// static initialisation, newest first.
#include <vector>

#include "host/sdk/ObjectModel.h"

class QLUIFactoryRecord {
public:
    explicit QLUIFactoryRecord(const ImplementationFactory& factory);
    const ImplementationFactory& GetFactory() const { return factory_; }
    const QLUIFactoryRecord* GetNext() const { return next_; }

    // The newest record; walk on with GetNext.
    static const QLUIFactoryRecord* First();

private:
    ImplementationFactory factory_;
    const QLUIFactoryRecord* next_;
};

// Defines the factory record of implementation class Impl with ID `id`.
#define QLUI_DEFINE_FACTORY(Impl, id) \
    QLUIFactoryRecord g##Impl##FactoryRecord(MakeFactory<Impl>(id, #id))

// One implementation in the registration order: its factory record and the
// host base class or interface it fills.
struct QLUIFactoryEntry {
    const QLUIFactoryRecord* record;
    const char* base;
};
// Every implementation, in the order the plug-in registers them with the
// host (the chain of records follows the order of static initialisation,
// which the linker decides).
const std::vector<QLUIFactoryEntry>& QLUIFactoryEntries();

// References every factory record so that the linker keeps them all, also
// from the static library. Calls nothing at run time.
void DontDeadStrip();
