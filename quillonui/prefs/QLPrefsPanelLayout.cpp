/*
 * Finds the preferences panel's widgets at any depth, then moves or shows them by send target.
 * Callers give frames in panel coordinates. Each frame is converted to its widget's parent's
 * coordinates by subtracting the summed top offset of the widget's parents below the panel,
 * because a widget's own frame is relative to its parent.
 */
#include "quillonui/prefs/QLPrefsPanelLayout.h"

#include "host/sdk/IControlView.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/InterfacePtr.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/common/QLWidgetOffset.h"

namespace {

// Indexed by the kQuillon to kFTPServer constants; TargetName and TargetIndex bound their loops by
// these four entries.
const char* const kTargets[] = {"Quillon", "Folder", "InDesign Server", "FTP Server"};

IControlView* Find(IPanelControlData* panel, const WidgetID& id) {
    return panel ? panel->FindWidget(id, IPanelControlData::kSearchAllDepth) : nullptr;
}

// The top of the widget's parent chain up to (not including) the panel, so
// that panel coordinates can be turned into the widget's parent's.
PMReal OffsetInPanel(IControlView* widget, IPanelControlData* panel) {
    // The predicate ends the walk at the parent whose panel-control-data interface is the panel
    // itself.
    return QLWidgetOffset::ParentsTop(widget, [panel](IPMUnknown* parent) {
        InterfacePtr<IPanelControlData> isPanel(parent, UseDefaultIID());
        return isPanel.get() == panel;
    });
}

// A missing widget yields 0, so Arrange then puts the send-target group's bottom at 70 or 100.
PMReal Bottom(IPanelControlData* panel, const WidgetID& id) {
    IControlView* widget = Find(panel, id);
    return widget ? widget->GetFrame().Bottom() + OffsetInPanel(widget, panel) : 0;
}

void SetVertical(IPanelControlData* panel, const WidgetID& id, PMReal top, PMReal bottom) {
    IControlView* widget = Find(panel, id);
    if (!widget) return;
    const PMReal offset = OffsetInPanel(widget, panel);
    PMRect frame = widget->GetFrame();
    // With a parent offset of 30 and a top of 230, the frame's top becomes 200 in the parent's
    // coordinates.
    frame.Top(top - offset);
    frame.Bottom(bottom - offset);
    widget->SetFrame(frame);
}

void SetBottom(IPanelControlData* panel, const WidgetID& id, PMReal bottom) {
    IControlView* widget = Find(panel, id);
    if (!widget) return;
    const PMReal offset = OffsetInPanel(widget, panel);
    PMRect frame = widget->GetFrame();
    frame.Bottom(bottom - offset);
    widget->SetFrame(frame);
}

void Show(IPanelControlData* panel, const WidgetID& id, bool shown) {
    if (IControlView* widget = Find(panel, id)) widget->Show(shown ? kTrue : kFalse);
}

}  // namespace

PMString QLPrefsPanelLayout::TargetName(int32 index) {
    // Any index out of range, negative ones included, gives an empty name rather than reading past
    // the table.
    PMString name(index >= 0 && index < 4 ? kTargets[index] : "");
    name.SetTranslatable(false);
    return name;
}

int32 QLPrefsPanelLayout::TargetIndex(const PMString& name) {
    for (int32 i = 0; i < 4; ++i)
        if (name.GetUTF8String() == kTargets[i]) return i;
    return -1;
}

void QLPrefsPanelLayout::ShowTargetWidgets(IPanelControlData* panel, int32 index) {
    // The InDesign Server target also takes a folder path, so it shows the same three folder
    // widgets.
    const bool folder = index == kFolder || index == kIDServer;
    Show(panel, kQLUIPrefsPathLabelWidgetID, folder);
    Show(panel, kQLUIPrefsPathWidgetID, folder);
    Show(panel, kQLUIPrefsBrowseButtonWidgetID, folder);
    Show(panel, kQLUIPrefsFTPSettingsButtonWidgetID, index == kFTPServer);
}

void QLPrefsPanelLayout::Arrange(IPanelControlData* panel, bool16 quillon) {
    const PMReal y = Bottom(panel, kQLUIPrefsTopGroupWidgetID);
    // For a target other than Quillon, with the top group ending at 150, the send-target group
    // ends at 250. The lower group always sits at 260 to 370, whatever the top group's height.
    const PMReal t = quillon ? 230 : 260;
    SetBottom(panel, kQLUIPrefsSendToGroupWidgetID, y + (quillon ? 70 : 100));
    SetVertical(panel, kQLUIPrefsLowerGroupWidgetID, t, t + 110);
    SetVertical(panel, kQLUIPrefsChangeStatusWidgetID, t + 120, t + 140);
    SetVertical(panel, kQLUIPrefsStatusOnOpenWidgetID, t + 120, t + 140);
    SetVertical(panel, kQLUIPrefsRelinkWidgetID, t + 150, t + 170);
}
