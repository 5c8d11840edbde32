/*
 * Builds the send dialog's view tree, 420 by 310, and registers it. Three groups stack down the
 * dialog: the options group (y 10 to 110) with the preset and status drop-downs, the pages group
 * (120 to 210) with the All and Range radio buttons and the range box, and the file name row (230
 * to 250). OK and Cancel follow at 270 to 290. Nested frames are in their parent's coordinates.
 */
#include "quillonui/send/QLUISendDialogResources.h"

#include "host/sdk/ResourceRegistry.h"
#include "host/sdk/StandardWidgetIDs.h"
#include "host/sdk/WidgetClassIDs.h"
#include "quillonui/common/QLUIID.h"

namespace {

// Builds one widget resource; text defaults to empty for drop-downs, boxes and texts the code
// fills in later.
ViewResource Widget(ClassID cls, WidgetID id, const char* role, PMRect frame, const char* text = "") {
    return ViewResource{.widgetClass = cls, .id = id, .frame = frame, .role = PMString(role), .text = PMString(text)};
}

}  // namespace

namespace QLUISendDialogResources {

// Frames are in the parent's coordinates. Every widget has a role by which
// the host program addresses it (docs/qlhost.md, "dialog show").
ViewResource SendDialogView() {
    ViewResource dialog{.widgetClass = kQLUISendDialogBoss,
                        .frame = PMRect(0, 0, 420, 310),
                        .text = PMString("Send to Quillon")};

    // Inside the group each label takes x 10 to 110 and its drop-down 120 to 390, with the rows at
    // y 10 to 30 and 50 to 70.
    ViewResource options = Widget(kGroupPanelWidgetBoss, kQLUIDlgOptionsGroupWidgetID, "options",
                                  PMRect(10, 10, 410, 110), "Options");
    options.children = {
        Widget(kStaticTextWidgetBoss, kQLUIDlgPresetLabelWidgetID, "presetlabel", PMRect(10, 10, 110, 30),
               "PDF preset:"),
        Widget(kDropDownListWidgetBoss, kQLUIDlgPresetDropDownWidgetID, "preset", PMRect(120, 10, 390, 30)),
        Widget(kStaticTextWidgetBoss, kQLUIDlgStatusLabelWidgetID, "statuslabel", PMRect(10, 50, 110, 70),
               "Status:"),
        Widget(kDropDownListWidgetBoss, kQLUIDlgStatusDropDownWidgetID, "status", PMRect(120, 50, 390, 70)),
    };

    // The cluster sits at y 10 in the pages group, so the Range radio (30 to 50 in the cluster)
    // lands at 40 to 60 in the group, the same rows as the range box beside it.
    ViewResource cluster =
        Widget(kClusterPanelWidgetBoss, kQLUIDlgPageClusterWidgetID, "pagecluster", PMRect(10, 10, 110, 60));
    ViewResource allPages =
        Widget(kRadioButtonWidgetBoss, kQLUIDlgAllPagesRadioWidgetID, "allpages", PMRect(0, 0, 100, 20), "All");
    // All pages is the starting choice; Range is left unselected.
    allPages.selected = 1;
    cluster.children = {
        allPages,
        Widget(kRadioButtonWidgetBoss, kQLUIDlgRangeRadioWidgetID, "range", PMRect(0, 30, 100, 50), "Range:"),
    };
    ViewResource pages =
        Widget(kGroupPanelWidgetBoss, kQLUIDlgPagesGroupWidgetID, "pages", PMRect(10, 120, 410, 210), "Pages");
    pages.children = {
        cluster,
        Widget(kQLUIPageRangeEditBoxBoss, kQLUIDlgPageRangeBoxWidgetID, "rangebox", PMRect(120, 40, 390, 60)),
    };

    // The user text box sits at x 260 to 400 in the row, to the right of the file name text (0 to
    // 250).
    ViewResource userText =
        Widget(kQLUITextEditBoxBoss, kQLUIDlgUserTextWidgetID, "usertext", PMRect(260, 0, 400, 20));
    // Starts hidden; the default layout shows only the file name text in this row.
    userText.visible = false;
    ViewResource fileNameRow =
        Widget(kGroupPanelWidgetBoss, kQLUIDlgFileNameRowWidgetID, "filenamerow", PMRect(10, 230, 410, 250));
    fileNameRow.children = {
        Widget(kStaticTextWidgetBoss, kQLUIDlgFileNameWidgetID, "filename", PMRect(0, 0, 250, 20)),
        userText,
    };

    // Children are listed from top to bottom: options, pages, file name row, then the two buttons.
    dialog.children = {
        options,
        pages,
        fileNameRow,
        Widget(kButtonWidgetBoss, kOKButtonWidgetID, "ok", PMRect(230, 270, 310, 290), "OK"),
        Widget(kButtonWidgetBoss, kCancelButton_WidgetID, "cancel", PMRect(320, 270, 400, 290), "Cancel"),
    };
    return dialog;
}

// The view is built at registration and stored under kQLUISendDialogRsrcID with the plug-in's ID.
void RegisterResources(PluginID plugin) {
    ResourceRegistry::RegisterView(RsrcSpec{plugin, kQLUISendDialogRsrcID}, SendDialogView());
}

}  // namespace QLUISendDialogResources
