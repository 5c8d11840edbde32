#pragma once
// The list of the plug-in's implementation factories. Each implementation's
// source defines one record; the records chain themselves into one list at
// static initialisation, newest first.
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

// References every factory record so that the linker keeps them all, also
// from the static library. Calls nothing at run time.
void DontDeadStrip();
