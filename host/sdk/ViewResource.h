#pragma once
// A view resource: the definition of a widget and, nested, of its children,
// from which the host makes widget bosses (WidgetFactory). Plug-ins register
// theirs under their plug-in ID and a resource ID (ResourceRegistry).
//
//   ViewResource{.widgetClass = kMyDialogBoss, .frame = {0, 0, 400, 250}, .text = "Send",
//                .children = {{.widgetClass = kButtonWidgetBoss, .id = kOKButtonWidgetID,
//                              .role = "ok", .text = "OK"}, ...}}
#include <vector>

#include "host/sdk/PMRect.h"
#include "host/sdk/PMString.h"
#include "host/sdk/RsrcSpec.h"

struct ViewResource {
    // The boss class to make: a host widget class or a class derived from one.
    ClassID widgetClass{};
    WidgetID id{};
    PMRect frame{};
    // The name by which the host program addresses the widget ("" for none).
    PMString role{};
    // The text of a text widget or the label of a button; a dialog's title;
    // a panel's name.
    PMString text{};
    // The items of a drop-down list.
    std::vector<PMString> strings{};
    // A drop-down's selected item (-1 none); a button's state (1 on, 0 off).
    int32 selected = -1;
    // The resource an icon widget shows; its plug-in is the resource's own.
    RsrcID iconRsrcID = 0;
    bool visible = true;
    bool enabled = true;
    std::vector<ViewResource> children{};
};
