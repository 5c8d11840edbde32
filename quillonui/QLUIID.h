#pragma once
// The plug-in's IDs. Every ID space of the host (implementations, interfaces,
// widgets, actions, node types, boss classes) holds the plug-in's IDs as
// kQLUIPrefix plus an offset; the offset means different things in each.
#include "host/sdk/HostTypes.h"

// Message keys of the string table start with this prefix, written "0x6c2d1".
inline constexpr uint32 kQLUIPrefix = 0x6c2d100;

// Implementations
inline constexpr ImplementationID kQLUIActionComponentImpl{kQLUIPrefix + 0};
inline constexpr ImplementationID kQLUIStartUpShutDownProviderImpl{kQLUIPrefix + 1};
inline constexpr ImplementationID kQLUIActiveIdleTaskTrackerImpl{kQLUIPrefix + 2};
inline constexpr ImplementationID kQLUIIdleAppTrackerImpl{kQLUIPrefix + 3};
inline constexpr ImplementationID kQLUILayoutTrackerEHImpl{kQLUIPrefix + 4};
inline constexpr ImplementationID kQLUIDocResponderServiceProviderImpl{kQLUIPrefix + 5};
inline constexpr ImplementationID kQLUIDocResponderImpl{kQLUIPrefix + 6};
inline constexpr ImplementationID kQLUIPrefsPanelCreatorImpl{kQLUIPrefix + 7};
inline constexpr ImplementationID kQLUIPrefsDlgControllerImpl{kQLUIPrefix + 8};
inline constexpr ImplementationID kQLUIPrefsDlgObserverImpl{kQLUIPrefix + 9};
inline constexpr ImplementationID kQLUIPanelControllerImpl{kQLUIPrefix + 10};
inline constexpr ImplementationID kQLUIPanelObserverImpl{kQLUIPrefix + 11};
inline constexpr ImplementationID kQLUIPanelResizeableCntrlViewImpl{kQLUIPrefix + 12};
inline constexpr ImplementationID kQLUIPanelTVHierarchyAdapterImpl{kQLUIPrefix + 13};
inline constexpr ImplementationID kQLUIPanelTVWidgetMgrImpl{kQLUIPrefix + 14};
inline constexpr ImplementationID kQLUIPanelDataModelImpl{kQLUIPrefix + 15};
inline constexpr ImplementationID kQLUIPanelTVObserverImpl{kQLUIPrefix + 16};
inline constexpr ImplementationID kQLUIDocPathsDynamicMenuImpl{kQLUIPrefix + 17};
inline constexpr ImplementationID kQLUIIdleTaskImpl{kQLUIPrefix + 18};
inline constexpr ImplementationID kQLUIPanelTVSelectionObserverImpl{kQLUIPrefix + 19};
inline constexpr ImplementationID kQLUIPanelTVNodeEHImpl{kQLUIPrefix + 20};
inline constexpr ImplementationID kQLUIPanelBtnsToolTipImpl{kQLUIPrefix + 21};
inline constexpr ImplementationID kQLUIDialogControllerImpl{kQLUIPrefix + 22};
inline constexpr ImplementationID kQLUIDialogObserverImpl{kQLUIPrefix + 23};
inline constexpr ImplementationID kQLUIPageRangeEditBoxEHImpl{kQLUIPrefix + 24};
inline constexpr ImplementationID kQLUITextEditBoxEHImpl{kQLUIPrefix + 25};
inline constexpr ImplementationID kQLUIProxyDialogControllerImpl{kQLUIPrefix + 30};
inline constexpr ImplementationID kQLUIProxyDialogObserverImpl{kQLUIPrefix + 31};
inline constexpr ImplementationID kQLUIProjectDialogControllerImpl{kQLUIPrefix + 35};
inline constexpr ImplementationID kQLUIProjectDialogObserverImpl{kQLUIPrefix + 36};
inline constexpr ImplementationID kQLUINewProjectDialogControllerImpl{kQLUIPrefix + 37};
inline constexpr ImplementationID kQLUINewProjectDialogObserverImpl{kQLUIPrefix + 38};
inline constexpr ImplementationID kQLUIFTPDialogControllerImpl{kQLUIPrefix + 45};
inline constexpr ImplementationID kQLUIFTPDialogObserverImpl{kQLUIPrefix + 46};
// Offered to the headless host for inspecting what the plug-in reads.
inline constexpr ImplementationID kQLUIDiagnosticsImpl{kQLUIPrefix + 60};

// The plug-in's own interfaces
inline constexpr PMIID IID_IQLPANELDATAMODEL{kQLUIPrefix + 1};
inline constexpr PMIID IID_IQLDIAGNOSTICS{kQLUIPrefix + 2};

// Tree-view node types
inline constexpr NodeTypeID kQLUINodeIDNodeType{kQLUIPrefix + 5};
