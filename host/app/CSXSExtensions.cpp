#include "host/app/CSXSExtensions.h"

#include <dlfcn.h>

#include "host/csxs/PlugPlugStandIn.h"
#include "host/sdk/SDKPlugPlug.h"
#include "host/sdk/UIServices.h"

namespace {

template <typename Fn>
Fn As(void* symbol) {
    return reinterpret_cast<Fn>(symbol);
}

// Copies the text fields into std::string: a null type, appId or data becomes empty, and a null
// extension id is also recorded in extensionIdGiven.
void Collect(const CSXSEvent* event, void* context) {
    auto* events = static_cast<std::vector<CSXSExtensions::Event>*>(context);
    CSXSExtensions::Event e;
    e.type = event->type ? event->type : "";
    e.scope = event->scope;
    e.appId = event->appId ? event->appId : "";
    e.extensionIdGiven = event->extensionId != nullptr;
    e.extensionId = event->extensionId ? event->extensionId : "";
    e.data = event->data ? event->data : "";
    events->push_back(std::move(e));
}

}  // namespace

CSXSExtensions::CSXSExtensions(const std::string& applicationFolder) {
    const std::string path = SDKPlugPlug::LibraryPath(applicationFolder);
    // RTLD_NODELETE keeps the library mapped after dlclose, and RTLD_LOCAL keeps its symbols out
    // of the global namespace.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* why = ::dlerror();
        error_ = "the extension library " + path + " does not open: " + (why ? why : "unknown error");
        return;
    }
    // Each name is paired with the member that receives its address; a single missing symbol fails
    // the whole load.
    struct {
        const char* name;
        void** slot;
    } const symbols[] = {
        {"PlugPlugStandInIsLoaded", &isLoaded_},   {"PlugPlugStandInHistory", &history_},
        {"PlugPlugStandInSendPopup", &sendPopup_}, {"PlugPlugStandInReportReady", &reportReady_},
        {"PlugPlugUnloadExtension", &unload_},     {"PlugPlugStandInReset", &reset_},
    };
    for (const auto& s : symbols) {
        *s.slot = ::dlsym(handle, s.name);
        // On failure the handle is closed and handle_ stays null, so a partly bound table is never
        // used.
        if (!*s.slot) {
            error_ = "the extension library " + path + " has no " + s.name;
            ::dlclose(handle);
            return;
        }
    }
    handle_ = handle;
}

CSXSExtensions::~CSXSExtensions() {
    if (handle_) ::dlclose(handle_);
}

bool CSXSExtensions::IsLoaded(const std::string& extensionId) const {
    // Only a return of 1 counts as loaded.
    return handle_ && As<PlugPlugStandInIsLoadedFn>(isLoaded_)(extensionId.c_str()) == 1;
}

std::vector<CSXSExtensions::Event> CSXSExtensions::History(const std::string& extensionId) const {
    std::vector<Event> events;
    if (handle_) As<PlugPlugStandInHistoryFn>(history_)(extensionId.c_str(), Collect, &events);
    return events;
}

bool CSXSExtensions::SendPopup(const std::string& extensionId, const std::string& data, const PMPoint& where) const {
    if (!IsLoaded(extensionId)) return false;
    // The host's mouse position is moved first so that it is set when the popup call runs.
    UIServices::SetCurrentMousePosition(where);
    // A return of zero from the library counts as success, here and in ReportReady and Unload.
    return As<PlugPlugStandInSendPopupFn>(sendPopup_)(extensionId.c_str(), data.c_str()) == 0;
}

bool CSXSExtensions::ReportReady(const std::string& extensionId) const {
    return handle_ && As<PlugPlugStandInReportReadyFn>(reportReady_)(extensionId.c_str()) == 0;
}

bool CSXSExtensions::Unload(const std::string& extensionId) const {
    return handle_ && As<PlugPlugUnloadExtensionFn>(unload_)(extensionId.c_str()) == 0;
}

void CSXSExtensions::Reset() const {
    if (handle_) As<PlugPlugStandInResetFn>(reset_)();
}
