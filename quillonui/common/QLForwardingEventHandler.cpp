/*
 * Looks up the host's event handler on the same boss, under the interface ID given at
 * construction, and passes operations to it. Each call looks the handler up anew, so a boss
 * without it just yields kFalse.
 */
#include "quillonui/common/QLForwardingEventHandler.h"

InterfacePtr<IEventHandler> QLForwardingEventHandler::HostHandler() const {
    return InterfacePtr<IEventHandler>(This(), hostHandler_);
}

bool16 QLForwardingEventHandler::Forward(bool16 (IEventHandler::*operation)(IEvent*), IEvent* e) const {
    InterfacePtr<IEventHandler> host = HostHandler();
    // The call goes through the member pointer on the host's handler, so that handler's own
    // override of the operation runs.
    return host ? ((*host).*operation)(e) : kFalse;
}

bool16 QLForwardingEventHandler::CanHaveKeyFocus() const {
    InterfacePtr<IEventHandler> host = HostHandler();
    return host ? host->CanHaveKeyFocus() : kFalse;
}

bool16 QLForwardingEventHandler::WantsTabKeyFocus() const {
    InterfacePtr<IEventHandler> host = HostHandler();
    return host ? host->WantsTabKeyFocus() : kFalse;
}

void QLForwardingEventHandler::SetView(IControlView* view) {
    // The base keeps the view first; the host's handler gets it as well, but only when it is
    // present.
    CEventHandler::SetView(view);
    if (InterfacePtr<IEventHandler> host = HostHandler()) host->SetView(view);
}
