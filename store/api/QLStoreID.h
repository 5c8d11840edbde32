#pragma once
// IDs of the settings and document-data store. The store is a companion
// component with an ID prefix of its own.
#include "host/sdk/HostTypes.h"

inline constexpr uint32 kQLStorePrefix = 0x6c2d200;

// Interfaces
inline constexpr PMIID IID_IQLSETTINGS{kQLStorePrefix + 1};
inline constexpr PMIID IID_IQLDOCUMENTDATA{kQLStorePrefix + 2};
inline constexpr PMIID IID_IQLDOCUMENTPATHLIST{kQLStorePrefix + 3};
inline constexpr PMIID IID_IQLDOCUMENTMENUMAP{kQLStorePrefix + 4};

// Command bosses
inline constexpr ClassID kQLSetSettingsCmdBoss{kQLStorePrefix + 1};
inline constexpr ClassID kQLSetDocumentDataCmdBoss{kQLStorePrefix + 2};
inline constexpr ClassID kQLSetDocumentPathListCmdBoss{kQLStorePrefix + 3};
inline constexpr ClassID kQLSetDocumentMenuMapCmdBoss{kQLStorePrefix + 4};
