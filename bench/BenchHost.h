#pragma once
// The host the benchmarks run the plug-in in: the host application with its
// store and the plug-in's factories (and, when asked, its user interface),
// keeping its files in a folder of its own that goes at the end, with a
// cached projects document given as text.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/app/HostApplication.h"
#include "host/app/HostUI.h"
#include "host/sdk/InterfacePtr.h"
#include "quillonui/plugin/QLUIPlugIn.h"
#include "store/QLStore.h"
#include "store/api/IQLDocumentPathList.h"
#include "store/api/IQLSettings.h"

namespace qlbench {

class BenchHost {
public:
    BenchHost(const std::filesystem::path& folder, const std::string& projectsDocument, bool withUI)
        : folder_(folder) {
        std::filesystem::create_directories(folder_ / "data" / "Quillon");
        ::setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
        std::ofstream(folder_ / "data" / "Quillon" / "projects.xml") << projectsDocument;
        QLStore::SetStorageFile((folder_ / "settings").string());
        QLStore::Register();
        host_ = std::make_unique<HostApplication>();
        QLUIPlugIn::Instance().SetPluginID(PluginID{1});
        QLUIPlugIn::Instance().LoadFactories();
        if (withUI) ui_ = std::make_unique<HostUI>();
    }
    ~BenchHost() {
        ui_.reset();
        host_.reset();
        QLUIPlugIn::Instance().UnloadFactories();
        QLStore::SetStorageFile("");
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    HostApplication& App() { return *host_; }
    InterfacePtr<IQLSettings> Settings() { return InterfacePtr<IQLSettings>(host_->GetWorkspaceRef(), UseDefaultIID()); }
    InterfacePtr<IQLDocumentPathList> Sent() {
        return InterfacePtr<IQLDocumentPathList>(host_->GetWorkspaceRef(), UseDefaultIID());
    }
    UIDRef NewDocument(const std::string& name) {
        DocumentManager::NewDocumentOptions options;
        options.name = PMString(name);
        options.pageCount = 4;
        return host_->GetDocumentManager().New(options).doc;
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<HostApplication> host_;
    std::unique_ptr<HostUI> ui_;
};

}  // namespace qlbench
