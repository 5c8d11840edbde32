#pragma once
// The stand-in extension-system library's own functions, besides the five
// that plug-ins use (CSXSEvent.h). They stand for what a user does in an
// extension panel and what a developer sees of it, and are meant for the
// host program and the tests only (host/app/CSXSExtensions wraps them).
#include <cstdint>

#include "host/sdk/CSXSEvent.h"

extern "C" {

// 1 while the extension is loaded, else 0.
using PlugPlugStandInIsLoadedFn = int32_t (*)(const char* extensionId);
// Calls `each` for every event the extension sent ("ready", popup requests)
// or took in (addresses), in order, since it was loaded.
using PlugPlugStandInHistoryFn = void (*)(const char* extensionId, CSXSEventListenerFn each, void* context);
// The extension sends its popup request with `data`; 0 when it is loaded.
using PlugPlugStandInSendPopupFn = int32_t (*)(const char* extensionId, const char* data);
// The extension reports ready again (its page was reloaded); 0 when it is
// loaded.
using PlugPlugStandInReportReadyFn = int32_t (*)(const char* extensionId);
// Unloads every extension and drops every listener.
using PlugPlugStandInResetFn = void (*)();

}  // extern "C"
