/*
 * Installs the store into the host's object model. It registers a factory for each implementation
 * ID and a serializer pair that saves a document's link data with the document. It then gives the
 * workspace boss, the document boss and the four command bosses their interfaces. It also keeps
 * the storage-file path and the password-storage choice, both guarded by gFileLock.
 */
#include "store/QLStore.h"

#include <mutex>

#include "host/sdk/DocumentDataRegistry.h"
#include "host/sdk/ISession.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/SystemUtils.h"
#include "store/IQLWorkspaceStore.h"
#include "store/QLDocumentData.h"
#include "store/QLDocumentDataFormat.h"
#include "store/QLDocumentMenuMap.h"
#include "store/QLDocumentPathListCmdData.h"
#include "store/QLSetDocumentDataCmd.h"
#include "store/QLSetDocumentMenuMapCmd.h"
#include "store/QLSetDocumentPathListCmd.h"
#include "store/QLSetSettingsCmd.h"
#include "store/QLSettingsCmdData.h"
#include "store/QLStoreImplID.h"
#include "store/QLWorkspacePathList.h"
#include "store/QLWorkspaceSettings.h"
#include "store/QLWorkspaceStore.h"
#include "store/api/IQLDocumentData.h"
#include "store/api/IQLDocumentMenuMap.h"
#include "store/api/IQLDocumentPathList.h"
#include "store/api/IQLSettings.h"

namespace {

std::mutex gFileLock;
std::string gStorageFile;  // "" = the default
QLStore::PasswordStorage gPasswordStorage = QLStore::PasswordStorage::kSettingsFile;


}  // namespace

namespace QLStore {

void Register() {
    // Each implementation ID that AddInterface names below gets its factory here.
    auto& om = ObjectModel::Instance();
    om.RegisterFactory(MakeFactory<QLWorkspaceStore>(kQLWorkspaceStoreImpl, "kQLWorkspaceStoreImpl"));
    om.RegisterFactory(MakeFactory<QLWorkspaceSettings>(kQLWorkspaceSettingsImpl, "kQLWorkspaceSettingsImpl"));
    om.RegisterFactory(MakeFactory<QLWorkspacePathList>(kQLWorkspacePathListImpl, "kQLWorkspacePathListImpl"));
    om.RegisterFactory(MakeFactory<QLDocumentMenuMap>(kQLDocumentMenuMapImpl, "kQLDocumentMenuMapImpl"));
    om.RegisterFactory(MakeFactory<QLDocumentData>(kQLDocumentDataImpl, "kQLDocumentDataImpl"));
    om.RegisterFactory(MakeFactory<QLSettingsCmdData>(kQLSettingsCmdDataImpl, "kQLSettingsCmdDataImpl"));
    om.RegisterFactory(
        MakeFactory<QLDocumentPathListCmdData>(kQLDocumentPathListCmdDataImpl, "kQLDocumentPathListCmdDataImpl"));
    om.RegisterFactory(MakeFactory<QLSetSettingsCmd>(kQLSetSettingsCmdImpl, "kQLSetSettingsCmdImpl"));
    om.RegisterFactory(MakeFactory<QLSetDocumentDataCmd>(kQLSetDocumentDataCmdImpl, "kQLSetDocumentDataCmdImpl"));
    om.RegisterFactory(
        MakeFactory<QLSetDocumentPathListCmd>(kQLSetDocumentPathListCmdImpl, "kQLSetDocumentPathListCmdImpl"));
    om.RegisterFactory(
        MakeFactory<QLSetDocumentMenuMapCmd>(kQLSetDocumentMenuMapCmdImpl, "kQLSetDocumentMenuMapCmdImpl"));

    // A document's link data is saved with the document.
    DocumentDataRegistry::Register(
        "QuillonDocumentData", IQLDocumentData::kDefaultIID,
        [](const IPMUnknown& d, std::string& text) {
            // Both lambdas cast the registry's object to IQLDocumentData, so they rely on being
            // handed the interface registered under IQLDocumentData::kDefaultIID. Writing always
            // answers true; reading passes Deserialize's answer and error back.
            text = QLDocumentDataFormat::Serialize(static_cast<const IQLDocumentData&>(d));
            return true;
        },
        [](IPMUnknown& d, std::string_view text, std::string& error) {
            return QLDocumentDataFormat::Deserialize(text, static_cast<IQLDocumentData&>(d), error);
        });

    // The workspace: its data, kept in the storage file, and the menu map.
    om.AddInterface(kWorkspaceBoss, IQLWorkspaceStore::kDefaultIID, kQLWorkspaceStoreImpl);
    // The settings, the sent-document list and the menu map are found on the same workspace object
    // as IQLWorkspaceStore.
    om.AddInterface(kWorkspaceBoss, IQLSettings::kDefaultIID, kQLWorkspaceSettingsImpl);
    om.AddInterface(kWorkspaceBoss, IQLDocumentPathList::kDefaultIID, kQLWorkspacePathListImpl);
    om.AddInterface(kWorkspaceBoss, IQLDocumentMenuMap::kDefaultIID, kQLDocumentMenuMapImpl);
    // Each document.
    om.AddInterface(kDocBoss, IQLDocumentData::kDefaultIID, kQLDocumentDataImpl);
    // The commands, each with the data it carries.
    om.AddInterface(kQLSetSettingsCmdBoss, ICommand::kDefaultIID, kQLSetSettingsCmdImpl);
    // Each command boss pairs ICommand with the data interface it carries. The document-data and
    // menu-map commands reuse the implementations of the document and the workspace,
    // kQLDocumentDataImpl and kQLDocumentMenuMapImpl.
    om.AddInterface(kQLSetSettingsCmdBoss, IQLSettings::kDefaultIID, kQLSettingsCmdDataImpl);
    om.AddInterface(kQLSetDocumentDataCmdBoss, ICommand::kDefaultIID, kQLSetDocumentDataCmdImpl);
    om.AddInterface(kQLSetDocumentDataCmdBoss, IQLDocumentData::kDefaultIID, kQLDocumentDataImpl);
    om.AddInterface(kQLSetDocumentPathListCmdBoss, ICommand::kDefaultIID, kQLSetDocumentPathListCmdImpl);
    om.AddInterface(kQLSetDocumentPathListCmdBoss, IQLDocumentPathList::kDefaultIID, kQLDocumentPathListCmdDataImpl);
    om.AddInterface(kQLSetDocumentMenuMapCmdBoss, ICommand::kDefaultIID, kQLSetDocumentMenuMapCmdImpl);
    om.AddInterface(kQLSetDocumentMenuMapCmdBoss, IQLDocumentMenuMap::kDefaultIID, kQLDocumentMenuMapImpl);
}

void SetStorageFile(const std::string& path) {
    std::lock_guard g(gFileLock);
    gStorageFile = path;
}

// The lock covers only the read of the set path. An empty path means the default, which is worked
// out after the lock is released.
std::string GetStorageFile() {
    {
        std::lock_guard g(gFileLock);
        if (!gStorageFile.empty()) return gStorageFile;
    }
    return DefaultStorageFile();
}

void SetPasswordStorage(PasswordStorage storage) {
    std::lock_guard g(gFileLock);
    gPasswordStorage = storage;
}

PasswordStorage GetPasswordStorage() {
    std::lock_guard g(gFileLock);
    return gPasswordStorage;
}

// The answer is empty when the host reports no user config folder; otherwise it is
// "<config>/Quillon/settings".
std::string DefaultStorageFile() {
    const std::string config = SystemUtils::GetUserConfigFolder();
    if (config.empty()) return {};
    return config + "/Quillon/settings";
}

}  // namespace QLStore
