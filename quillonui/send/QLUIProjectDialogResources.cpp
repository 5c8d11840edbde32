/*
 * Builds the view trees of the project choice dialog and the new-project dialog and registers
 * them. Both are 400 by 130 with OK and Cancel along the bottom. The choice dialog nests its two
 * radio buttons in a cluster, with new project selected; the new-project dialog pairs labels with
 * a name box and a pages text. Frames of nested widgets are in their parent's coordinates.
 */
#include "quillonui/send/QLUIProjectDialogResources.h"

#include "host/sdk/ResourceRegistry.h"
#include "host/sdk/StandardWidgetIDs.h"
#include "host/sdk/WidgetClassIDs.h"
#include "quillonui/common/QLUIID.h"

namespace {

// Builds one widget resource; text defaults to empty, for boxes the user fills in or the code sets
// later.
ViewResource Widget(ClassID cls, WidgetID id, const char* role, PMRect frame, const char* text = "") {
    return ViewResource{.widgetClass = cls, .id = id, .frame = frame, .role = PMString(role), .text = PMString(text)};
}

// Places OK at x 220 to 300 and Cancel at 310 to 390, both 20 high from top; with top 95 they span
// 95 to 115 inside the 130-high dialog.
void AddOKCancel(ViewResource& dialog, PMReal top) {
    dialog.children.push_back(
        Widget(kButtonWidgetBoss, kOKButtonWidgetID, "ok", PMRect(220, top, 300, top + 20), "OK"));
    dialog.children.push_back(
        Widget(kButtonWidgetBoss, kCancelButton_WidgetID, "cancel", PMRect(310, top, 390, top + 20), "Cancel"));
}

}  // namespace

namespace QLUIProjectDialogResources {

ViewResource ProjectDialogView() {
    ViewResource dialog{.widgetClass = kQLUIProjectDialogBoss,
                        .frame = PMRect(0, 0, 400, 130),
                        .text = PMString("Quillon Project")};
    // The cluster spans y 10 to 80, which holds both radio buttons (0 to 20 and 30 to 50 in the
    // cluster's coordinates).
    ViewResource cluster = Widget(kClusterPanelWidgetBoss, kQLUIProjectChoiceClusterWidgetID, "choice",
                                  PMRect(10, 10, 390, 80));
    ViewResource newProject = Widget(kRadioButtonWidgetBoss, kQLUINewProjectRadioWidgetID, "newproject",
                                     PMRect(0, 0, 380, 20), "Create a new project");
    // Matches the controller, which also selects the new-project button when the dialog opens.
    newProject.selected = 1;
    // This generic label shows only when there is no front document; otherwise the controller
    // replaces it with the project's name.
    ViewResource previous = Widget(kRadioButtonWidgetBoss, kQLUIPreviousProjectRadioWidgetID, "previousproject",
                                   PMRect(0, 30, 380, 50), "Upload to previously used project");
    previous.selected = 0;
    cluster.children = {newProject, previous};
    dialog.children = {cluster};
    AddOKCancel(dialog, 95);
    return dialog;
}

ViewResource NewProjectDialogView() {
    ViewResource dialog{.widgetClass = kQLUINewProjectDialogBoss,
                        .frame = PMRect(0, 0, 400, 130),
                        .text = PMString("New Quillon Project")};
    // Labels carry kInvalidWidgetID because they are addressed only by role, never by widget ID.
    dialog.children = {
        Widget(kStaticTextWidgetBoss, kInvalidWidgetID, "namelabel", PMRect(10, 10, 110, 30), "Project name:"),
        Widget(kTextEditBoxWidgetBoss, kQLUIProjectNameBoxWidgetID, "projectname", PMRect(120, 10, 390, 30)),
        Widget(kStaticTextWidgetBoss, kInvalidWidgetID, "pageslabel", PMRect(10, 50, 110, 70), "Pages:"),
        Widget(kStaticTextWidgetBoss, kQLUIProjectPagesTextWidgetID, "pages", PMRect(120, 50, 390, 70)),
    };
    AddOKCancel(dialog, 95);
    return dialog;
}

// Each view is built at registration, under its own resource ID and the plug-in's ID.
void RegisterResources(PluginID plugin) {
    ResourceRegistry::RegisterView(RsrcSpec{plugin, kQLUIProjectDialogRsrcID}, ProjectDialogView());
    ResourceRegistry::RegisterView(RsrcSpec{plugin, kQLUINewProjectDialogRsrcID}, NewProjectDialogView());
}

}  // namespace QLUIProjectDialogResources
