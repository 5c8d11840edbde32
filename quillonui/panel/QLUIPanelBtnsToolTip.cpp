/*
 * Gives the tooltip of whichever of the Projects panel's five buttons this control view belongs
 * to, found by matching its widget ID against a fixed table; the tip is asked for again on each
 * mouse move.
 */
#include "host/sdk/IControlView.h"
#include "host/sdk/ITip.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/ObjectModel.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/common/QLUIFactoryList.h"

// The tooltips of the Projects panel's five buttons.
class QLUIPanelBtnsToolTip : public CPMUnknown<ITip> {
public:
    explicit QLUIPanelBtnsToolTip(Boss* boss) : CPMUnknown<ITip>(boss) {}

    PMString GetTipText(const PMPoint& mouseLocation) override;
    bool16 UpdateToolTipOnMouseMove() override { return kTrue; }
};

QLUI_DEFINE_FACTORY(QLUIPanelBtnsToolTip, kQLUIPanelBtnsToolTipImpl);

PMString QLUIPanelBtnsToolTip::GetTipText(const PMPoint&) {
    struct Tip {
        WidgetID button;
        const char* text;
    };
    static constexpr Tip kTips[] = {
        {kQLUILinkButtonWidgetID, "Link"},
        {kQLUIUploadButtonWidgetID, "Upload"},
        {kQLUIRefreshButtonWidgetID, "Refresh"},
        {kQLUIGroupOverviewButtonWidgetID, "Group Overview"},
        {kQLUIGenerateLogButtonWidgetID, "Generate log"},
    };
    PMString tip;
    tip.SetTranslatable(false);
    InterfacePtr<IControlView> view(this, UseDefaultIID());
    if (!view) return tip;
    const WidgetID id = view->GetWidgetID();
    // A widget not in the table, or a boss with no control view, gets an empty tip; the mouse
    // location plays no part.
    for (const Tip& t : kTips)
        if (t.button == id) tip.Append(t.text);
    return tip;
}
