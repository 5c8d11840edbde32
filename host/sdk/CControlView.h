/*
 * Holds each widget property as a plain field that setters store and getters answer unchanged.
 * Nothing is drawn: Invalidate only counts its calls, so a test can see how often a change asked
 * for a redraw.
 */
#pragma once
// The host's IControlView implementation (kControlViewImpl), and the base of
// plug-in views (see PalettePanelView). Widgets start visible and enabled
// with an empty frame.
#include "host/sdk/IControlView.h"
#include "host/sdk/ObjectModel.h"

class CControlView : public CPMUnknown<IControlView> {
public:
    explicit CControlView(Boss* boss) : CPMUnknown<IControlView>(boss) {}

    WidgetID GetWidgetID() const override { return id_; }
    void SetWidgetID(const WidgetID& id) override { id_ = id; }
    PMString GetWidgetRole() const override { return role_; }
    void SetWidgetRole(const PMString& role) override { role_ = role; }

    PMRect GetFrame() const override { return frame_; }
    void SetFrame(const PMRect& frame, bool16 invalidate = kTrue) override;
    void Resize(const PMPoint& dimensions, bool16 invalidate = kTrue) override;
    // Accepts any dimensions unchanged; no minimum or maximum applies.
    PMPoint ConstrainDimensions(const PMPoint& dimensions) const override { return dimensions; }

    // Showing and hiding do not call Invalidate, unlike SetFrame and Enable, so they leave the
    // invalidation count as it is.
    void Show(bool16 doShow = kTrue) override { visible_ = doShow ? kTrue : kFalse; }
    void Hide() override { visible_ = kFalse; }
    bool16 IsVisible() const override { return visible_; }
    void Enable(bool16 doEnable = kTrue, bool16 invalidate = kTrue) override;
    // Goes through Enable, so a subclass that overrides Enable also sees disables.
    void Disable(bool16 invalidate = kTrue) override { Enable(kFalse, invalidate); }
    bool16 IsEnabled() const override { return enabled_; }

    void SetRsrcID(RsrcID id) override { rsrcID_ = id; }
    RsrcID GetRsrcID() const override { return rsrcID_; }
    void SetRsrcPluginID(PluginID plugin) override { rsrcPlugin_ = plugin; }
    PluginID GetRsrcPluginID() const override { return rsrcPlugin_; }

    // Only counts the call; no redraw happens in this class.
    void Invalidate() override { ++invalidations_; }
    // How often the widget was invalidated (a drawing host would redraw it).
    int32 GetInvalidationCount() const { return invalidations_; }

private:
    WidgetID id_;
    PMString role_;
    PMRect frame_;
    bool16 visible_ = kTrue;
    bool16 enabled_ = kTrue;
    RsrcID rsrcID_ = 0;
    PluginID rsrcPlugin_;
    // Grows by one for each Invalidate call, including those made by SetFrame, Resize, Enable and
    // Disable when their invalidate flag is set.
    int32 invalidations_ = 0;
};
