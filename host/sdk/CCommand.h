#pragma once
// Base of command implementations: keeps the item list; subclasses give Do.
#include "host/sdk/ICommand.h"
#include "host/sdk/ObjectModel.h"

class CCommand : public CPMUnknown<ICommand> {
public:
    explicit CCommand(Boss* boss) : CPMUnknown<ICommand>(boss) {}
    void SetItemList(const UIDList& items) override { items_ = items; }
    const UIDList& GetItemList() const override { return items_; }

private:
    UIDList items_;
};
