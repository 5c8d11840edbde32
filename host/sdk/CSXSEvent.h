#pragma once
// The event record of the host's extension system (CSXS) and the C
// functions of its library, which a plug-in reaches through SDKPlugPlug.
// Events pass between native code (plug-ins) and the extension panels the
// library hosts; a record and its texts belong to the caller and are read
// only while the call that receives them runs.
#include <cstdint>

extern "C" {

struct CSXSEvent {
    const char* type;         // the event type, e.g. "com.adobe.csxs.events.ready" (8-bit text)
    int32_t scope;            // kCSXSScopeGlobal or kCSXSScopeApplication
    const char* appId;        // application id (8-bit text; null for none)
    const char* extensionId;  // extension id (8-bit text; null for none)
    const char* data;         // the event's data (8-bit text; null for none)
};

inline constexpr int32_t kCSXSScopeGlobal = 0;
inline constexpr int32_t kCSXSScopeApplication = 1;

// A listener: called with the event and the context given at registration.
using CSXSEventListenerFn = void (*)(const CSXSEvent* event, void* context);

// The library's functions. Each answers 0 on success.
using PlugPlugLoadExtensionFn = int32_t (*)(const char* extensionId);
using PlugPlugUnloadExtensionFn = int32_t (*)(const char* extensionId);
using PlugPlugAddEventListenerFn = int32_t (*)(const char* type, CSXSEventListenerFn listener, void* context);
using PlugPlugRemoveEventListenerFn = int32_t (*)(const char* type, CSXSEventListenerFn listener, void* context);
using PlugPlugDispatchEventFn = int32_t (*)(const CSXSEvent* event);

}  // extern "C"
