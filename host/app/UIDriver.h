#pragma once
// What the host program does with the user interface, as a user would:
// show and hide panels, press buttons, work the tree view of a panel, fill
// in and confirm the open dialogs, run actions and choose from menus. Every
// command goes through the widgets' own event handlers and data, so the
// plug-in's handlers and observers run as they would for a user. A widget
// can be used only when it and every widget it is on are visible and
// enabled; panel commands need the panel shown; dialog commands act on the
// front dialog and address its widgets by role. Main thread only; needs a
// live HostUI.
#include <string_view>
#include <vector>

#include "host/app/ActionManager.h"
#include "host/app/DialogDescription.h"
#include "host/app/MenuRequest.h"
#include "host/app/TreeRowDescription.h"
#include "host/app/UIStatus.h"
#include "host/app/WidgetDescription.h"
#include "host/sdk/PMPoint.h"

class IControlView;

class UIDriver {
public:
    UIDriver() = delete;

    // Panels.
    static UIStatus ShowPanel(const WidgetID& panel);
    static UIStatus HidePanel(const WidgetID& panel);
    static bool IsPanelShown(const WidgetID& panel);
    // The panel and its widgets (tree rows left out), depth first.
    static UIStatus DescribePanel(const WidgetID& panel, std::vector<WidgetDescription>& widgets);
    // Clicks a button, radio button or check box on the shown panel.
    static UIStatus PressPanelWidget(const WidgetID& panel, const WidgetID& widget);
    // Resizes the panel as a user dragging its corner to `size`: the panel's
    // view constrains the size; `accepted` is the size it took.
    static UIStatus ResizePanel(const WidgetID& panel, const PMPoint& size, PMPoint& accepted);
    // The tooltip of a widget on the panel (ITip; "" when it has none).
    static UIStatus GetTipText(const WidgetID& panel, const WidgetID& widget, PMString& tip);

    // The first tree view on a shown panel; rows count from 0.
    static UIStatus ListRows(const WidgetID& panel, std::vector<TreeRowDescription>& rows);
    // A left click on the row: the row's handlers select it alone.
    static UIStatus ClickRow(const WidgetID& panel, int32 row);
    static UIStatus ExpandRow(const WidgetID& panel, int32 row);
    static UIStatus CollapseRow(const WidgetID& panel, int32 row);
    // A right click on the row, at a point inside it (never the zero point).
    static UIStatus RightClickRow(const WidgetID& panel, int32 row);
    // The widgets of a row's node widget, depth first.
    static UIStatus DescribeRow(const WidgetID& panel, int32 row, std::vector<WidgetDescription>& widgets);

    // The open dialogs, the front one last.
    static std::vector<DialogDescription> ListDialogs();
    // Replaces a text box's text (with notification), as a paste would.
    static UIStatus SetDialogText(std::string_view role, const PMString& text);
    // Types the text into a text box key by key (KeyDown, KeyCmd, KeyUp per
    // character; "\b" is the backspace key).
    static UIStatus TypeDialogText(std::string_view role, std::string_view utf8);
    // Selects a drop-down's item (with notification), by position or by text
    // (exact, else ignoring letter case).
    static UIStatus ChooseDialogItem(std::string_view role, int32 index);
    static UIStatus ChooseDialogItem(std::string_view role, const PMString& text);
    // Clicks a button, radio button or check box.
    static UIStatus PressDialogWidget(std::string_view role);
    // Clicks the front dialog's OK or Cancel button.
    static UIStatus PressDialogOK();
    static UIStatus PressDialogCancel();

    // Every action the host knows, with the states their components give
    // them now (UpdateActionStates with the zero point and no widget, as for
    // the application's menus).
    static UIStatus ListActions(std::vector<ActionManager::ActionDescription>& actions);
    // Runs an action (IActionManager::PerformAction, no point, no widget).
    static UIStatus PerformAction(ActionID action);
    // Shows the menu at a path (the zero point: not opened at the mouse).
    static UIStatus ShowMenu(const PMString& menuPath, ActionID& chosen);
    // The last menu shown.
    static UIStatus GetLastMenu(MenuRequest& menu);
    // Every menu that holds items, as it would show now (no point, no widget).
    static UIStatus DescribeMenus(std::vector<MenuRequest>& menus);
    // Chooses an item of the last menu shown.
    static UIStatus ChooseMenuItem(ActionID action);

    // A widget and what is on it, as the listings describe them.
    static void Describe(IControlView* top, std::vector<WidgetDescription>& widgets);
};
