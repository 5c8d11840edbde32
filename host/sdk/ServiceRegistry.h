#pragma once
// The service providers plug-ins offer (IK2ServiceProvider), by the boss
// class that carries each. Register while the plug-in's factories load and
// unregister before its code is unloaded. Main thread only.
#include <vector>

#include "host/sdk/IK2ServiceProvider.h"
#include "host/sdk/UIDRef.h"

namespace ServiceRegistry {

void Register(ClassID providerBoss);
void Unregister(ClassID providerBoss);
std::vector<ClassID> Registered();

// Host use: sends a document signal to every registered responder whose
// provider lists `serviceID`, in the order of registration. A new boss is
// made for each responder and call (instantiation policy 0).
void SendDocumentSignal(ServiceID serviceID, const UIDRef& doc);

}  // namespace ServiceRegistry
