#pragma once
// Loading the store component into the host's object model, and where it
// keeps the workspace's data between runs.
//
// The host calls SetStorageFile (optional) and then Register once, before it
// creates its workspace: a boss takes the interfaces its class has when it
// is made. The workspace's settings and sent-document list are read from the
// storage file when the workspace's store is first used and written back
// after every change.
#include "store/QLStoreOptions.h"

namespace QLStore {

// Installs the store's implementations and classes: IQLSettings,
// IQLDocumentPathList and IQLDocumentMenuMap on kWorkspaceBoss,
// IQLDocumentData on kDocBoss, and the four command bosses. Calling it again
// changes nothing.
void Register();

// Where the store keeps the workspace's data (QLStoreOptions): the storage
// file (SetStorageFile, GetStorageFile, DefaultStorageFile) and the place of
// the settings' passwords (SetPasswordStorage, GetPasswordStorage). Apply to
// workspaces whose store is made afterwards.
using QLStoreOptions::DefaultStorageFile;
using QLStoreOptions::GetPasswordStorage;
using QLStoreOptions::GetStorageFile;
using QLStoreOptions::PasswordStorage;
using QLStoreOptions::SetPasswordStorage;
using QLStoreOptions::SetStorageFile;

}  // namespace QLStore
