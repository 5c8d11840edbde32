#pragma once
// The list of document responders the host signals (IDocumentResponder).
// Responders are not owned; remove one before it goes. Main thread only. A
// responder may add or remove responders while it is called: one added is
// called from the next signal on, one removed is not called again.
#include "host/sdk/IDocumentResponder.h"

namespace DocumentSignals {

void AddResponder(IDocumentResponder* responder);
void RemoveResponder(IDocumentResponder* responder);
// Host use: calls every responder, in the order they were added, then the
// plug-ins' responders registered through ServiceRegistry.
void Broadcast(DocumentSignal signal, const UIDRef& doc);

}  // namespace DocumentSignals
