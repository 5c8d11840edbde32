#pragma once
// The view of a widget: its identity, place, visibility and enabled state.
// Every widget boss has one; the host's implementation is CControlView.
// Main thread only. The host keeps the state; it draws nothing, so
// invalidation only marks what a drawing host would redraw.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMRect.h"
#include "host/sdk/PMString.h"
#include "host/sdk/RsrcSpec.h"

class IControlView : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(300);

    virtual WidgetID GetWidgetID() const = 0;
    virtual void SetWidgetID(const WidgetID& id) = 0;
    // The name the widget's resource gives it ("" for none), by which the
    // host program addresses widgets of dialogs.
    virtual PMString GetWidgetRole() const = 0;
    virtual void SetWidgetRole(const PMString& role) = 0;

    // The frame in the parent's coordinates.
    virtual PMRect GetFrame() const = 0;
    virtual void SetFrame(const PMRect& frame, bool16 invalidate = kTrue) = 0;
    // Keeps the left-top corner and sets the width and height.
    virtual void Resize(const PMPoint& dimensions, bool16 invalidate = kTrue) = 0;
    // The size the widget accepts when the user resizes it to `dimensions`;
    // the host resizes to the answer. The host's views accept any size.
    virtual PMPoint ConstrainDimensions(const PMPoint& dimensions) const = 0;

    // The widget's own visibility; a widget inside a hidden parent stays
    // "visible" here but cannot be used.
    virtual void Show(bool16 doShow = kTrue) = 0;
    virtual void Hide() = 0;
    virtual bool16 IsVisible() const = 0;
    virtual void Enable(bool16 doEnable = kTrue, bool16 invalidate = kTrue) = 0;
    virtual void Disable(bool16 invalidate = kTrue) = 0;
    virtual bool16 IsEnabled() const = 0;

    // The resource the widget shows (an icon widget's icon) and the plug-in
    // that registered it.
    virtual void SetRsrcID(RsrcID id) = 0;
    virtual RsrcID GetRsrcID() const = 0;
    virtual void SetRsrcPluginID(PluginID plugin) = 0;
    virtual PluginID GetRsrcPluginID() const = 0;

    virtual void Invalidate() = 0;
};
