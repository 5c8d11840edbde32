/*
 * Hands events to the IEventHandler on a widget's boss, chosen by event type, and builds clicks
 * and typing as sequences of such events. Every entry first takes its own reference to the widget,
 * so that a handler which closes the widget's dialog cannot free it mid-call. Events other than
 * the three key types record their global position as the current mouse position before reaching
 * the handler, and Type reuses that recorded position for its key events.
 */
#include "host/app/EventDispatcher.h"

#include "host/sdk/IControlView.h"
#include "host/sdk/IEventHandler.h"
#include "host/sdk/IWidgetParent.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/UIServices.h"
#include "host/sdk/UTF8Text.h"
#include "host/app/UIEvent.h"

namespace {

// The next code point of UTF-8 text; a byte that does not begin a
// well-formed character reads as itself (as a key of its own), so that no
// typed byte is lost.
uint32 NextCodePoint(std::string_view text, size_t& i) {
    const size_t start = i;
    char32_t c = 0;
    if (UTF8Text::Next(text, i, c)) return c;
    return static_cast<unsigned char>(text[start]);
}

}  // namespace

bool16 EventDispatcher::Dispatch(IControlView* widget, IEvent* e) {
    if (!widget || !e) return kFalse;
    InterfacePtr<IControlView> keep(widget, UseDefaultIID());  // handlers may close the widget's dialog
    InterfacePtr<IEventHandler> handler(widget, UseDefaultIID());
    if (!handler) return kFalse;
    // The handler is told which widget it serves before each event.
    handler->SetView(widget);
    // Key events leave the recorded mouse position alone, since Type gives them the position
    // recorded last.
    switch (e->GetType()) {
        case IEvent::kKeyDown:
        case IEvent::kKeyCmd:
        case IEvent::kKeyUp:
            break;
        default:
            UIServices::SetCurrentMousePosition(e->GlobalWhere());
    }
    switch (e->GetType()) {
        case IEvent::kLButtonDn: return handler->LButtonDn(e);
        case IEvent::kLButtonUp: return handler->LButtonUp(e);
        case IEvent::kRButtonDn: return handler->RButtonDn(e);
        case IEvent::kRButtonUp: return handler->RButtonUp(e);
        case IEvent::kMButtonDn: return handler->MButtonDn(e);
        case IEvent::kMButtonUp: return handler->MButtonUp(e);
        case IEvent::kDoubleClick: return handler->ButtonDblClk(e);
        case IEvent::kTripleClick: return handler->ButtonTrplClk(e);
        case IEvent::kQuadrupleClick: return handler->ButtonQuadClk(e);
        case IEvent::kQuintupleClick: return handler->ButtonQuintClk(e);
        case IEvent::kMouseMove: return handler->MouseMove(e);
        case IEvent::kMouseDrag: return handler->MouseDrag(e);
        case IEvent::kMouseExit: return handler->MouseExit(e);
        case IEvent::kMouseWheel: return handler->MouseWheel(e);
        case IEvent::kKeyDown: return handler->KeyDown(e);
        case IEvent::kKeyCmd: return handler->KeyCmd(e);
        case IEvent::kKeyUp: return handler->KeyUp(e);
        case IEvent::kActivate: return handler->Activate(e);
        case IEvent::kDeactivate: return handler->Deactivate(e);
        case IEvent::kSuspend: return handler->Suspend(e);
        case IEvent::kResume: return handler->Resume(e);
        case IEvent::kControlCmd: return handler->ControlCmd(e);
        case IEvent::kTablet: return handler->TabletEvent(e);
        case IEvent::kGesture: return handler->GestureEvent(e);
        case IEvent::kTouch: return handler->TouchEvent(e);
    }
    // Event types not listed reach no handler.
    return kFalse;
}

bool16 EventDispatcher::Click(IControlView* widget, const PMPoint& where) {
    InterfacePtr<IControlView> keep(widget, UseDefaultIID());
    UIEvent down(IEvent::kLButtonDn, where);
    const bool16 handled = Dispatch(widget, &down);
    UIEvent up(IEvent::kLButtonUp, where);
    // The button-up is dispatched even when the button-down was not handled. Because it is
    // dispatched before the || is evaluated, it always runs, and the click counts as handled if
    // either half was.
    return (Dispatch(widget, &up) || handled) ? kTrue : kFalse;
}

bool16 EventDispatcher::RightClick(IControlView* widget, const PMPoint& where) {
    InterfacePtr<IControlView> keep(widget, UseDefaultIID());
    UIEvent down(IEvent::kRButtonDn, where);
    const bool16 handled = Dispatch(widget, &down);
    UIEvent up(IEvent::kRButtonUp, where);
    // Whether the button-up was handled does not change the answer.
    Dispatch(widget, &up);
    return handled;
}

void EventDispatcher::Type(IControlView* widget, std::string_view utf8) {
    InterfacePtr<IControlView> keep(widget, UseDefaultIID());
    const PMPoint where = UIServices::GetCurrentMousePosition();
    // Each code point becomes three events: "é", two bytes in UTF-8, gives one KeyDown, one KeyCmd
    // and one KeyUp.
    for (size_t i = 0; i < utf8.size();) {
        const uint32 c = NextCodePoint(utf8, i);
        UIEvent down(IEvent::kKeyDown, where, c);
        Dispatch(widget, &down);
        UIEvent cmd(IEvent::kKeyCmd, where, c);
        Dispatch(widget, &cmd);
        UIEvent up(IEvent::kKeyUp, where, c);
        Dispatch(widget, &up);
    }
}

PMPoint EventDispatcher::GlobalPosition(IControlView* widget, const PMPoint& offset) {
    PMPoint where = offset;
    InterfacePtr<IControlView> current(widget, UseDefaultIID());
    // Adds each frame's left-top corner while walking up the parents. For a widget at (10,5)
    // inside a top panel at (100,50), an offset of (2,2) gives (112,57). The depth cap of 1000
    // ends the walk if parent links form a cycle.
    for (int depth = 0; current && depth < 1000; ++depth) {
        where = where + current->GetFrame().LeftTop();
        InterfacePtr<IWidgetParent> link(current, UseDefaultIID());
        current = InterfacePtr<IControlView>(link ? link->GetParent() : nullptr, UseDefaultIID());
    }
    return where;
}
