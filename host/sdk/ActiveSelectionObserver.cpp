/*
 * Attaches to and detaches from the host's selection subject under IActiveContext's protocol, and
 * routes its broadcasts. Update ignores other protocols and calls the changed or attribute-changed
 * handler by message class, passing changedBy on as the selection message.
 */
#include "host/sdk/ActiveSelectionObserver.h"

#include "host/sdk/IActiveContext.h"
#include "host/sdk/ISubject.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/UIServices.h"

void ActiveSelectionObserver::AutoAttach() {
    InterfacePtr<ISubject> subject(UIServices::QuerySelectionSubject());
    if (subject) subject->AttachObserver(this, IActiveContext::kDefaultIID);
}

void ActiveSelectionObserver::AutoDetach() {
    InterfacePtr<ISubject> subject(UIServices::QuerySelectionSubject());
    if (subject) subject->DetachObserver(this, IActiveContext::kDefaultIID);
}

void ActiveSelectionObserver::Update(const ClassID& theChange, ISubject*, const PMIID& protocol, void* changedBy) {
    if (!(protocol == IActiveContext::kDefaultIID)) return;
    // Cast before the class is checked; other message classes are dropped without a call.
    const auto* message = static_cast<const ISelectionMessage*>(changedBy);
    if (theChange == kActiveSelectionChangedMessage) HandleSelectionChanged(message);
    else if (theChange == kSelectionAttributeChangedMessage) HandleSelectionAttributeChanged(message);
}
