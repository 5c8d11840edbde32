#pragma once
// The container a widget is on (see IPanelControlData::AddWidget).
// Implemented by the host. Main thread only.
#include "host/sdk/IPMUnknown.h"

class IWidgetParent : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(302);

    // The parent widget, or null for a top widget (a panel, a dialog) or a
    // widget on no panel. Not owned.
    virtual IPMUnknown* GetParent() const = 0;
    // The first ancestor (parent, grandparent, ...) that has `iid`, owned by
    // the caller; null when none has.
    virtual IPMUnknown* QueryParentFor(const PMIID& iid) const = 0;

    // Host use: set by the panel that takes or drops the widget.
    virtual void SetParent(IPMUnknown* parent) = 0;
};
