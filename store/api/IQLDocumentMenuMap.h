#pragma once
// Which document path each dynamic menu item stands for, on the session
// workspace. The same interface sits on kQLSetDocumentMenuMapCmdBoss: Clear,
// then AddEntry per menu item; the command replaces the stored map.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMString.h"
#include "store/api/QLStoreID.h"

class IQLDocumentMenuMap : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IQLDOCUMENTMENUMAP;
    virtual void Clear() = 0;
    virtual void AddEntry(ActionID action, const PMString& path) = 0;
    // The path of the action's menu item; empty when the action has none.
    virtual PMString GetPath(ActionID action) const = 0;
    virtual int32 GetEntryCount() const = 0;
    virtual ActionID GetNthAction(int32 n) const = 0;
};
