#pragma once
// A menu whose items a plug-in makes just before the host shows it. On an
// action component's boss; registered for a menu path
// (DynamicMenuResource). Main thread only.
#include "host/sdk/IPMUnknown.h"

class IDynamicMenu : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(318);

    // Called before the menu shows: add and remove its items and their
    // actions now. `dynamicActionID` is the action the dynamic menu was
    // registered with; `widget` is the widget the menu was opened for, or null.
    virtual void RebuildMenu(ActionID dynamicActionID, IPMUnknown* widget) = 0;
};
