/*
 * Builds and tears down the host application. The constructor publishes the instance and registers
 * the host classes. It then makes the services, the application database with its workspace, the
 * session, the document manager and the layout views, in that order. Plug-ins load one by one, and
 * Startup starts their registered services once. Shutdown stops them in reverse, and the
 * destructor closes documents and stops services while plug-in code is still loaded, closing the
 * libraries last.
 */
#include "host/app/HostApplication.h"

#include <dlfcn.h>

#include <atomic>

#include "host/app/DocumentClasses.h"
#include "host/app/scribus/ScribusExporter.h"
#include "host/sdk/IApplication.h"
#include "host/sdk/IStartupShutdownService.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/PMPersist.h"

namespace {

// Instance answers null before construction and after destruction.
std::atomic<HostApplication*> gHost{nullptr};

// HostServices numbers its implementations from kHostPrefix + 100, clear of these.
inline constexpr ImplementationID kSessionImpl{kHostPrefix + 2};
inline constexpr ImplementationID kWorkspaceImpl{kHostPrefix + 3};
inline constexpr ImplementationID kApplicationImpl{kHostPrefix + 4};

class Application : public CPMUnknown<IApplication> {
public:
    explicit Application(Boss* boss) : CPMUnknown<IApplication>(boss) {}
    PMString GetApplicationVersion() const override { return PMString(HostApplication::GetVersionString()); }
};

class Session : public CPMUnknown<ISession> {
public:
    explicit Session(Boss* boss) : CPMUnknown<ISession>(boss) {}
    // Answers a reference the caller must release: forget hands it over instead of dropping it.
    // Null when no host is live.
    IWorkspace* QueryWorkspace() const override {
        HostApplication* host = HostApplication::Instance();
        if (!host) return nullptr;
        InterfacePtr<IWorkspace> ws(host->GetWorkspaceRef(), UseDefaultIID());
        return ws.forget();
    }
};

class Workspace : public CPMUnknown<IWorkspace> {
public:
    explicit Workspace(Boss* boss) : CPMUnknown<IWorkspace>(boss) {}
};

void RegisterHostClasses() {
    auto& om = ObjectModel::Instance();
    om.RegisterFactory(MakeFactory<PMPersist>(kPMPersistImpl, "kPMPersistImpl"));
    om.RegisterFactory(MakeFactory<Session>(kSessionImpl, "kSessionImpl"));
    om.RegisterFactory(MakeFactory<Workspace>(kWorkspaceImpl, "kWorkspaceImpl"));
    om.RegisterFactory(MakeFactory<Application>(kApplicationImpl, "kApplicationImpl"));
    om.AddInterface(kSessionBoss, ISession::kDefaultIID, kSessionImpl);
    om.AddInterface(kSessionBoss, IApplication::kDefaultIID, kApplicationImpl);
    om.AddInterface(kWorkspaceBoss, IPMPersist::kDefaultIID, kPMPersistImpl);
    om.AddInterface(kWorkspaceBoss, IWorkspace::kDefaultIID, kWorkspaceImpl);
    om.AddInterface(kDocBoss, IPMPersist::kDefaultIID, kPMPersistImpl);
    DocumentClasses::Register();
    LayoutViews::RegisterClasses();
}

}  // namespace

HostApplication* HostApplication::Instance() { return gHost.load(); }
const char* HostApplication::GetVersionString() { return "1.0.0"; }

HostApplication::HostApplication() {
    gHost.store(this);
    RegisterHostClasses();
    // Made before the session because its constructor adds IIdleTaskMgr and IApplicationState to
    // kSessionBoss, so the session created below carries them.
    hostServices_ = std::make_unique<HostServices>();
    appDB_ = std::make_unique<Database>(PMString("Application"));
    workspace_ = UIDRef(appDB_.get(), appDB_->NewObject(kWorkspaceBoss));
    // Owns the creation reference, which the destructor releases.
    session_ = ObjectModel::Instance().CreateObject<ISession>(kSessionBoss);
    SetExecutionContextSession(session_);
    documents_ = std::make_unique<DocumentManager>();
    DocumentClasses::Serve(documents_.get());
    layoutViews_ = std::make_unique<LayoutViews>(*documents_);
}

void HostApplication::Startup() {
    // started_ is never reset, so Startup runs once even after Shutdown; classes the object model
    // cannot make are skipped.
    if (started_) return;
    started_ = true;
    for (ClassID cls : StartupShutdownServices::Registered()) {
        InterfacePtr<IStartupShutdownService> service(
            ObjectModel::Instance().CreateObject<IStartupShutdownService>(cls));
        if (!service) continue;
        service->Startup();
        // forget keeps the reference alive in services_ until Shutdown releases it.
        services_.push_back(service.forget());
    }
}

void HostApplication::Shutdown() {
    // Runs in reverse of start order; clearing the list makes a later call, such as the
    // destructor's, do nothing.
    for (auto it = services_.rbegin(); it != services_.rend(); ++it) {
        static_cast<IStartupShutdownService*>(*it)->Shutdown();
        (*it)->Release();
    }
    services_.clear();
}

HostApplication::~HostApplication() {
    // Documents close first, while the plug-ins that respond to it are loaded;
    // then the plug-ins' services shut down.
    documents_->CloseAll();
    layoutViews_->Clear();
    Shutdown();
    // The Scribus worker of PDF exports ends with the host.
    ScribusExporter::Instance().Shutdown();
    // Idle tasks still installed let go of their bosses while the plug-ins'
    // code is there.
    hostServices_->GetIdleScheduler().Clear();
    // Tear down in reverse order of loading.
    for (auto it = plugins_.rbegin(); it != plugins_.rend(); ++it) {
        it->plugin->UnloadFactories();
        it->plugin->Unload();
    }
    // Cleared from the execution context before its release.
    SetExecutionContextSession(nullptr);
    if (session_) session_->Release();
    // The views go before the document manager they were built over.
    layoutViews_.reset();
    DocumentClasses::Serve(nullptr);
    documents_.reset();
    appDB_.reset();
    // Libraries close only after the objects above are gone, in reverse load order.
    for (auto it = plugins_.rbegin(); it != plugins_.rend(); ++it) dlclose(it->handle);
    gHost.store(nullptr);
}

bool HostApplication::LoadPlugIn(const std::string& libraryPath, std::string& error) {
    // RTLD_NOW makes unresolved symbols fail here rather than at first call; RTLD_LOCAL keeps this
    // library's symbols out of later libraries' lookups.
    void* handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "the plug-in library " + libraryPath + " does not open: " + (why ? why : "unknown error");
        return false;
    }
    auto entry = reinterpret_cast<GetPlugInFunc>(dlsym(handle, kGetPlugInSymbol));
    if (!entry) {
        error = "the plug-in library " + libraryPath + " has no entry " + kGetPlugInSymbol;
        dlclose(handle);
        return false;
    }
    IPlugIn* plugin = entry();
    if (!plugin) {
        error = std::string("the entry ") + kGetPlugInSymbol + " of " + libraryPath + " answers no plug-in";
        dlclose(handle);
        return false;
    }
    // IDs follow load order from 1: the third library loaded gets 3.
    plugin->SetPluginID(PluginID(static_cast<uint32>(plugins_.size() + 1)));
    plugin->SetBundleRef(libraryPath.c_str());
    plugin->Load();
    plugin->LoadFactories();
    // The plug-in is kept with its handle for reverse-order teardown.
    plugins_.push_back(LoadedPlugIn{handle, plugin});
    return true;
}
