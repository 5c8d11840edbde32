#pragma once
// The plug-in's implementations in the order the plug-in object registers
// them with the host. The table sits with the plug-in object, above every
// folder whose records it names; the records themselves
// (common/QLUIFactoryList.h) chain in the order of static initialisation,
// which the linker decides.
#include <vector>

#include "quillonui/common/QLUIFactoryList.h"

class QLUIFactoryTable {
public:
    QLUIFactoryTable() = delete;

    // One implementation in the registration order: its factory record and
    // the host base class or interface it fills.
    struct Entry {
        const QLUIFactoryRecord* record;
        const char* base;
    };
    // Every implementation, in registration order; a record the table does
    // not list comes after the listed ones, in the order of the chain.
    static const std::vector<Entry>& Entries();

    // References every factory record so that the linker keeps them all, also
    // from the static library. Calls nothing at run time.
    static void DontDeadStrip();
};
