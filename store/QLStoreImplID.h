#pragma once
// The store's own implementation IDs and its private interface ID. Nothing
// outside store/ uses these.
#include "store/api/QLStoreID.h"

// Interfaces private to the store (after the public ones of QLStoreID.h).
inline constexpr PMIID IID_IQLWORKSPACESTORE{kQLStorePrefix + 0x10};

// Implementations
inline constexpr ImplementationID kQLWorkspaceStoreImpl{kQLStorePrefix + 1};
inline constexpr ImplementationID kQLWorkspaceSettingsImpl{kQLStorePrefix + 2};
inline constexpr ImplementationID kQLWorkspacePathListImpl{kQLStorePrefix + 3};
inline constexpr ImplementationID kQLDocumentMenuMapImpl{kQLStorePrefix + 4};
inline constexpr ImplementationID kQLDocumentDataImpl{kQLStorePrefix + 5};
inline constexpr ImplementationID kQLSettingsCmdDataImpl{kQLStorePrefix + 6};
inline constexpr ImplementationID kQLDocumentPathListCmdDataImpl{kQLStorePrefix + 7};
inline constexpr ImplementationID kQLSetSettingsCmdImpl{kQLStorePrefix + 8};
inline constexpr ImplementationID kQLSetDocumentDataCmdImpl{kQLStorePrefix + 9};
inline constexpr ImplementationID kQLSetDocumentPathListCmdImpl{kQLStorePrefix + 10};
inline constexpr ImplementationID kQLSetDocumentMenuMapCmdImpl{kQLStorePrefix + 11};
