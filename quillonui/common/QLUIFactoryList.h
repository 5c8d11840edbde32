#pragma once
// The list of the plug-in's implementation factories. Each implementation's
// source defines one record; the records chain themselves into one list at
// static initialisation, newest first. The order the plug-in registers them
// in is the plug-in object's table (plugin/QLUIFactoryTable).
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
#define QLUI_DEFINE_FACTORY(Impl, id) QLUI_DEFINE_NAMED_FACTORY(Impl, Impl, id)
// The same for an implementation class that serves under more than one ID:
// `Name` names the record (g<Name>FactoryRecord), one name per ID.
#define QLUI_DEFINE_NAMED_FACTORY(Name, Impl, id) QLUIFactoryRecord g##Name##FactoryRecord(MakeFactory<Impl>(id, #id))
