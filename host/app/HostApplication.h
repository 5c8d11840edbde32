#pragma once
// The stand-in host application: owns the object model's host classes, the
// application database with the session workspace, the session, and the
// loaded components and plug-ins. One per process.
#include <memory>
#include <string>
#include <vector>

#include "host/app/Database.h"
#include "host/app/DocumentManager.h"
#include "host/app/HostServices.h"
#include "host/app/LayoutViews.h"
#include "host/sdk/ISession.h"
#include "host/sdk/PlugIn.h"

class HostApplication {
public:
    HostApplication();
    ~HostApplication();
    HostApplication(const HostApplication&) = delete;
    HostApplication& operator=(const HostApplication&) = delete;

    static HostApplication* Instance();
    static const char* GetVersionString();  // the host's version text

    Database& GetAppDatabase() { return *appDB_; }
    UIDRef GetWorkspaceRef() const { return workspace_; }
    ISession* GetSession() const { return session_; }
    // The open documents and the functions that make, open, save and close them.
    DocumentManager& GetDocumentManager() { return *documents_; }
    // The clock, idle tasks, application state, PDF export and XMP metadata.
    HostServices& GetHostServices() { return *hostServices_; }
    // The layout views of the open documents, which take the user's input.
    LayoutViews& GetLayoutViews() { return *layoutViews_; }

    // Loads a plug-in library and installs its factories. On failure answers
    // false with one clear message in `error`: the library does not open, the
    // entry symbol is missing, or the entry answers no plug-in.
    bool LoadPlugIn(const std::string& libraryPath, std::string& error);
    // Starts the services the loaded plug-ins registered (once; after the
    // last plug-in has loaded). Shutdown runs them down in reverse order; the
    // destructor does it when nobody did.
    void Startup();
    void Shutdown();

    IPlugIn* GetPlugIn(size_t index) const { return index < plugins_.size() ? plugins_[index].plugin : nullptr; }
    size_t PlugInCount() const { return plugins_.size(); }

private:
    struct LoadedPlugIn {
        void* handle;
        IPlugIn* plugin;
    };
    std::unique_ptr<HostServices> hostServices_;  // goes last
    std::unique_ptr<Database> appDB_;
    UIDRef workspace_;
    ISession* session_ = nullptr;  // owned reference
    std::unique_ptr<DocumentManager> documents_;
    std::unique_ptr<LayoutViews> layoutViews_;
    std::vector<IPMUnknown*> services_;  // owned references, in start order
    bool started_ = false;
    std::vector<LoadedPlugIn> plugins_;
};
