#pragma once
// The factory of the diagnostics the headless host reaches on the session
// boss (IQLDiagnostics). It is the host program's way in, not one of the
// product's implementations: the plug-in object registers it apart from the
// factory list, so the product's registration table stays what it is.
#include "host/sdk/ObjectModel.h"

const ImplementationFactory& QLUIDiagnosticsFactory();
