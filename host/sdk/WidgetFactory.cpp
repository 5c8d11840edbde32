/*
 * Builds a tree of widget bosses from a view resource. The RsrcSpec overload looks the resource up
 * and passes it on, with the spec's plug-in, to the ViewResource overload. That overload makes the
 * top boss and copies each field onto whichever interface the boss has. It then calls itself for
 * each child, with the same plug-in ID, and adds each child to the parent's panel in resource
 * order.
 */
#include "host/sdk/WidgetFactory.h"

#include "host/sdk/IControlView.h"
#include "host/sdk/IDropDownListController.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/IStringListControlData.h"
#include "host/sdk/ITextControlData.h"
#include "host/sdk/ITriStateControlData.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/ResourceRegistry.h"

IControlView* WidgetFactory::CreateWidget(const RsrcSpec& rsrc) {
    const auto view = ResourceRegistry::FindView(rsrc);
    return view ? CreateWidget(*view, rsrc.plugin) : nullptr;
}

IControlView* WidgetFactory::CreateWidget(const ViewResource& view, PluginID plugin) {
    // A class that cannot be made gives null; for a child, the parent's loop simply skips it.
    InterfacePtr<IControlView> widget(ObjectModel::Instance().CreateObject<IControlView>(view.widgetClass));
    if (!widget) return nullptr;
    widget->SetWidgetID(view.id);
    widget->SetWidgetRole(view.role);
    widget->SetFrame(view.frame, kFalse);
    widget->Show(view.visible ? kTrue : kFalse);
    widget->Enable(view.enabled ? kTrue : kFalse, kFalse);
    widget->SetRsrcPluginID(plugin);
    // An icon resource ID of 0 means none, so the boss's own resource ID is left unchanged.
    if (view.iconRsrcID != 0) widget->SetRsrcID(view.iconRsrcID);
    // Empty text is not set, so a resource cannot clear a class's default text or label.
    if (InterfacePtr<ITextControlData> text(widget, UseDefaultIID()); text && !view.text.IsEmpty())
        text->SetString(view.text, kFalse, kFalse);
    // A widget with a string list reads `selected` as an item index. Only other widgets reach the
    // tri-state branch, where 0 means off and any value of 1 or more means on (2 also gives
    // kSelected). -1 leaves the state untouched.
    if (InterfacePtr<IStringListControlData> list(widget, UseDefaultIID()); list) {
        for (const auto& item : view.strings) list->AddString(item, IStringListControlData::kEnd, kFalse, kFalse);
        InterfacePtr<IDropDownListController> dropDown(widget, UseDefaultIID());
        if (dropDown && view.selected >= 0) dropDown->Select(view.selected, kFalse, kFalse);
    } else if (InterfacePtr<ITriStateControlData> state(widget, UseDefaultIID()); state && view.selected >= 0) {
        state->SetState(view.selected ? ITriStateControlData::kSelected : ITriStateControlData::kUnselected, kFalse,
                        kFalse);
    }
    // Children are dropped when the widget has no IPanelControlData.
    if (!view.children.empty()) {
        InterfacePtr<IPanelControlData> panel(widget, UseDefaultIID());
        if (panel) {
            for (const auto& childView : view.children) {
                InterfacePtr<IControlView> child(CreateWidget(childView, plugin));
                if (child) panel->AddWidget(child);
            }
        }
    }
    // forget hands the creation reference to the caller instead of releasing it when `widget` goes
    // out of scope.
    return widget.forget();
}
