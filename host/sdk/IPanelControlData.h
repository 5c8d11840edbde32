#pragma once
// The child widgets of a container widget (panels, groups, clusters,
// dialogs, tree views and rows), in order. Implemented by the host. Main
// thread only.
//
// The panel holds one reference to each child. Widgets answered by GetWidget
// and FindWidget are NOT owned by the caller: do not adopt them into an
// InterfacePtr; they stay valid while they are on the panel.
#include "host/sdk/IPMUnknown.h"

class IControlView;

class IPanelControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(301);

    // FindWidget's depth for "anywhere below this panel".
    static constexpr int32 kSearchAllDepth = 9999;

    virtual int32 Length() const = 0;
    // The child at `index`, or null out of range. Not owned.
    virtual IControlView* GetWidget(int32 index) const = 0;
    // The first widget with `id` among the children (depth 1), the children
    // and grandchildren (depth 2), and so on, searching each level's widgets
    // before going deeper into them (breadth first); the panel itself is not
    // looked at. Null when none, for an invalid ID, or for a depth below 1.
    // Not owned.
    virtual IControlView* FindWidget(const WidgetID& id, int32 depth = 1) const = 0;
    // The child's index, or -1.
    virtual int32 GetIndex(const IControlView* widget) const = 0;

    // Adds a child at `index` (-1: at the end); the panel takes a reference
    // and becomes the child's parent (IWidgetParent).
    virtual void AddWidget(IControlView* widget, int32 index = -1) = 0;
    // Removes a child and drops the panel's reference; nothing for a widget
    // that is not a child.
    virtual void RemoveWidget(IControlView* widget) = 0;
    virtual void RemoveAll() = 0;
};
