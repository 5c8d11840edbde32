#pragma once
// Hands events to widgets: to the IEventHandler of the widget's boss, by
// the event's type. Records the event's mouse position as the current one
// (UIServices::GetCurrentMousePosition). Main thread only.
#include <string_view>

#include "host/sdk/HostTypes.h"
#include "host/sdk/PMPoint.h"

class IControlView;
class IEvent;

class EventDispatcher {
public:
    EventDispatcher() = delete;

    // kTrue when the widget's handler handled the event; kFalse without a
    // widget or a handler.
    static bool16 Dispatch(IControlView* widget, IEvent* event);
    // A left click (button down, then up) at `where`.
    static bool16 Click(IControlView* widget, const PMPoint& where);
    // A right click (button down, then up) at `where`; answers whether the
    // button-down was handled.
    static bool16 RightClick(IControlView* widget, const PMPoint& where);
    // Types each character of `utf8` as KeyDown, KeyCmd and KeyUp events.
    static void Type(IControlView* widget, std::string_view utf8);
    // The screen position of a widget's left-top corner, plus `offset`.
    static PMPoint GlobalPosition(IControlView* widget, const PMPoint& offset = PMPoint());
};
