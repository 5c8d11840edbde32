#pragma once
// A command: an undoable change of persistent data. A command boss carries
// the data it applies as interfaces of its own; the caller fills them, sets
// the item list (the objects to change) and hands it to CmdUtils.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/UIDRef.h"

class ICommand : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(2);
    virtual void SetItemList(const UIDList& items) = 0;
    virtual const UIDList& GetItemList() const = 0;
    // Runs the command; kSuccess or an error code.
    virtual ErrorCode Do() = 0;
};
