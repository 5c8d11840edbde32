#pragma once
// Makes widget bosses from view resources:
//
//   InterfacePtr<IControlView> row(WidgetFactory::CreateWidget(RsrcSpec{myPluginID, 1000}));
//
// Each widget of the resource becomes a boss of its widgetClass with the
// resource's ID, role, frame, visibility, enabled state, text
// (ITextControlData), items and selected item (IStringListControlData,
// IDropDownListController), state (ITriStateControlData, set without
// notification) and icon (IControlView resource ID); every widget's
// resource plug-in ID is the plug-in the resource came from; children go onto the widget's IPanelControlData in order.
// Nothing is broadcast and no observer is attached. Main thread only.
#include "host/sdk/RsrcSpec.h"
#include "host/sdk/ViewResource.h"

class IControlView;

class WidgetFactory {
public:
    WidgetFactory() = delete;

    // The widget tree of a registered view resource, owned by the caller;
    // null when the resource is not registered or its top class cannot be
    // made (a child whose class cannot be made is left out).
    static IControlView* CreateWidget(const RsrcSpec& rsrc);
    // The same from a resource in hand, of the plug-in `plugin`.
    static IControlView* CreateWidget(const ViewResource& view, PluginID plugin);
};
