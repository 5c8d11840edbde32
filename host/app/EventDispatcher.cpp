#include "host/app/EventDispatcher.h"

#include "host/sdk/IControlView.h"
#include "host/sdk/IEventHandler.h"
#include "host/sdk/IWidgetParent.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/UIServices.h"
#include "host/app/UIEvent.h"

namespace {

// The next code point of UTF-8 text; a malformed byte reads as itself.
uint32 NextCodePoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (i + static_cast<size_t>(extra) >= text.size()) extra = 0;  // cut short: the byte alone
    uint32 c = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(i + static_cast<size_t>(k));
        if ((next & 0xC0) != 0x80) {
            extra = 0;
            c = lead;
            break;
        }
        c = (c << 6) | (next & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return c;
}

}  // namespace

bool16 EventDispatcher::Dispatch(IControlView* widget, IEvent* e) {
    if (!widget || !e) return kFalse;
    InterfacePtr<IControlView> keep(widget, UseDefaultIID());  // handlers may close the widget's dialog
    InterfacePtr<IEventHandler> handler(widget, UseDefaultIID());
    if (!handler) return kFalse;
    handler->SetView(widget);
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
    return kFalse;
}

bool16 EventDispatcher::Click(IControlView* widget, const PMPoint& where) {
    InterfacePtr<IControlView> keep(widget, UseDefaultIID());
    UIEvent down(IEvent::kLButtonDn, where);
    const bool16 handled = Dispatch(widget, &down);
    UIEvent up(IEvent::kLButtonUp, where);
    return (Dispatch(widget, &up) || handled) ? kTrue : kFalse;
}

bool16 EventDispatcher::RightClick(IControlView* widget, const PMPoint& where) {
    InterfacePtr<IControlView> keep(widget, UseDefaultIID());
    UIEvent down(IEvent::kRButtonDn, where);
    const bool16 handled = Dispatch(widget, &down);
    UIEvent up(IEvent::kRButtonUp, where);
    Dispatch(widget, &up);
    return handled;
}

void EventDispatcher::Type(IControlView* widget, std::string_view utf8) {
    InterfacePtr<IControlView> keep(widget, UseDefaultIID());
    const PMPoint where = UIServices::GetCurrentMousePosition();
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
    for (int depth = 0; current && depth < 1000; ++depth) {
        where = where + current->GetFrame().LeftTop();
        InterfacePtr<IWidgetParent> link(current, UseDefaultIID());
        current = InterfacePtr<IControlView>(link ? link->GetParent() : nullptr, UseDefaultIID());
    }
    return where;
}
