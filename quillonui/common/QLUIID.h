#pragma once
// The plug-in's IDs. Every ID space of the host (implementations, interfaces,
// widgets, actions, node types, boss classes) holds the plug-in's IDs as
// kQLUIPrefix plus an offset; the offset means different things in each.
#include "host/sdk/HostTypes.h"
#include "host/sdk/RsrcSpec.h"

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
// The tree view's active-selection observer (QLUIPanelTVSelectionObserver),
// beside the tree view's own observer on the same boss.
inline constexpr PMIID IID_IQLUIPANELTVSELECTIONOBSERVER{kQLUIPrefix + 4};
// The host's default row handler, kept on the node widget's boss behind the
// plug-in's QLUIPanelTVNodeEH.
inline constexpr PMIID IID_IQLUIPANELTVNODEDEFAULTEH{kQLUIPrefix + 5};
// The upload progress idle task (QLUIIdleTask, an IIdleTask) on the session
// boss, under an ID of its own so that other idle tasks can share the boss.
inline constexpr PMIID IID_IQLUIIDLETASK{kQLUIPrefix + 10};
// The host's own layout handler, kept on the layout view's boss
// (kLayoutWidgetBoss) behind the plug-in's QLUILayoutTrackerEH.
inline constexpr PMIID IID_IQLUILAYOUTDEFAULTEH{kQLUIPrefix + 11};
// The two activity trackers (IIdleTask) on the start-up service's boss.
inline constexpr PMIID IID_IQLUIACTIVEIDLETASKTRACKER{kQLUIPrefix + 12};
inline constexpr PMIID IID_IQLUIIDLEAPPTRACKER{kQLUIPrefix + 13};

// Boss classes
// Carries the start-up and shut-down service.
inline constexpr ClassID kQLUIStartupShutdownBoss{kQLUIPrefix + 1};
// Carries the document responder and its service provider.
inline constexpr ClassID kQLUIDocResponderBoss{kQLUIPrefix + 5};

// Tree-view node types
inline constexpr NodeTypeID kQLUINodeIDNodeType{kQLUIPrefix + 5};

// The Projects panel: boss classes
inline constexpr ClassID kQLUIPanelWidgetBoss{kQLUIPrefix + 20};       // the panel
inline constexpr ClassID kQLUIPanelTreeViewBoss{kQLUIPrefix + 21};     // its tree view
inline constexpr ClassID kQLUIPanelNodeWidgetBoss{kQLUIPrefix + 22};   // one row of the tree
inline constexpr ClassID kQLUIPanelButtonBoss{kQLUIPrefix + 23};       // its five buttons
inline constexpr ClassID kQLUISendDialogBoss{kQLUIPrefix + 24};
inline constexpr ClassID kQLUIProjectDialogBoss{kQLUIPrefix + 25};
inline constexpr ClassID kQLUINewProjectDialogBoss{kQLUIPrefix + 26};

// The Projects panel: widgets
inline constexpr WidgetID kQLUIPanelWidgetID{kQLUIPrefix + 21};
inline constexpr WidgetID kQLUIPanelTreeViewWidgetID{kQLUIPrefix + 22};
// A row's node widget; also the widget type of every row.
inline constexpr WidgetID kQLUIPanelNodeWidgetID{kQLUIPrefix + 23};
inline constexpr WidgetID kQLUIPanelNodeContentWidgetID{kQLUIPrefix + 24};
inline constexpr WidgetID kQLUIPanelNodeIconWidgetID{kQLUIPrefix + 25};
inline constexpr WidgetID kQLUIPanelNodeNameWidgetID{kQLUIPrefix + 26};
inline constexpr WidgetID kQLUILinkButtonWidgetID{kQLUIPrefix + 27};
inline constexpr WidgetID kQLUIUploadButtonWidgetID{kQLUIPrefix + 28};
inline constexpr WidgetID kQLUIRefreshButtonWidgetID{kQLUIPrefix + 29};
inline constexpr WidgetID kQLUIUploadStatusTextWidgetID{kQLUIPrefix + 30};
inline constexpr WidgetID kQLUIUploadProgressBarWidgetID{kQLUIPrefix + 31};
inline constexpr WidgetID kQLUIGroupOverviewButtonWidgetID{kQLUIPrefix + 80};
inline constexpr WidgetID kQLUIGenerateLogButtonWidgetID{kQLUIPrefix + 81};
// The expander of a row (a host expander widget).
inline constexpr WidgetID kQLUIPanelNodeExpanderWidgetID{kQLUIPrefix + 90};

// Resources (view resources and icons, under the plug-in's ID)
inline constexpr RsrcID kQLUIPanelRsrcID = 200;
inline constexpr RsrcID kQLUISendDialogRsrcID = 250;
inline constexpr RsrcID kQLUIPanelNodeRsrcID = 1000;
inline constexpr RsrcID kQLUIProjectIconRsrcID = 1001;
inline constexpr RsrcID kQLUIGroupCollapsedIconRsrcID = 1002;
inline constexpr RsrcID kQLUIGroupExpandedIconRsrcID = 1003;
inline constexpr RsrcID kQLUIProjectDialogRsrcID = 1010;
inline constexpr RsrcID kQLUINewProjectDialogRsrcID = 1011;

// The send dialog (resource kQLUISendDialogRsrcID): its text boxes' classes,
// each with the plug-in's key handler, and its widgets. The host program
// addresses the widgets by the roles the resource gives them.
inline constexpr ClassID kQLUIPageRangeEditBoxBoss{kQLUIPrefix + 50};
inline constexpr ClassID kQLUITextEditBoxBoss{kQLUIPrefix + 51};
inline constexpr WidgetID kQLUIDlgOptionsGroupWidgetID{kQLUIPrefix + 200};
inline constexpr WidgetID kQLUIDlgPresetLabelWidgetID{kQLUIPrefix + 201};
inline constexpr WidgetID kQLUIDlgPresetDropDownWidgetID{kQLUIPrefix + 202};
inline constexpr WidgetID kQLUIDlgStatusLabelWidgetID{kQLUIPrefix + 203};
inline constexpr WidgetID kQLUIDlgStatusDropDownWidgetID{kQLUIPrefix + 204};
inline constexpr WidgetID kQLUIDlgPagesGroupWidgetID{kQLUIPrefix + 205};
inline constexpr WidgetID kQLUIDlgPageClusterWidgetID{kQLUIPrefix + 206};
inline constexpr WidgetID kQLUIDlgAllPagesRadioWidgetID{kQLUIPrefix + 207};
inline constexpr WidgetID kQLUIDlgRangeRadioWidgetID{kQLUIPrefix + 208};
inline constexpr WidgetID kQLUIDlgPageRangeBoxWidgetID{kQLUIPrefix + 209};
inline constexpr WidgetID kQLUIDlgFileNameRowWidgetID{kQLUIPrefix + 210};
inline constexpr WidgetID kQLUIDlgFileNameWidgetID{kQLUIPrefix + 211};
inline constexpr WidgetID kQLUIDlgUserTextWidgetID{kQLUIPrefix + 212};

// The document popup menu (a menu path; never translated).
inline constexpr const char* kQLUIDynMnuTargetMenuPath = "0x6c2d1kQLUIDynMnuTargetMenuPath";

// The group overview extension panel: the id under which the host's
// extension system has it installed.
inline constexpr const char* kQLUIGroupOverviewExtensionID = "com.quillon.groupoverview";

// The plug-in's actions and menus.
// The boss that carries the action component and the document popup menu.
inline constexpr ClassID kQLUIActionComponentBoss{kQLUIPrefix + 2};
inline constexpr ActionID kQLUIAboutActionID{kQLUIPrefix + 0};          // in the Help menu
inline constexpr ActionID kQLUIPanelAboutActionID{kQLUIPrefix + 3};     // in the panel's menu
inline constexpr ActionID kQLUIUploadActionID{kQLUIPrefix + 4};
inline constexpr ActionID kQLUICancelUploadActionID{kQLUIPrefix + 5};  // enabled while an upload runs
inline constexpr ActionID kQLUIPrefsActionID{kQLUIPrefix + 6};
// Sends every entry of the outbox again, one after another.
inline constexpr ActionID kQLUIRetryFailedSendsActionID{kQLUIPrefix + 7};
// The separator of the document popup menu, added and removed with its entries.
inline constexpr ActionID kQLUIDocMenuSeparatorActionID{kQLUIPrefix + 8};
inline constexpr ActionID kQLUIGroupOverviewActionID{kQLUIPrefix + 9};
// The document popup menu's entries: this ID and the ones after it.
inline constexpr ActionID kQLUIFirstDocumentActionID{kQLUIPrefix + 10};
// The Projects panel's own menu (a menu path; never translated).
inline constexpr const char* kQLUIPanelMenuPath = "0x6c2d1kQLUIPanelMenuPath";
// The plug-in's panel in the host's Preferences dialog.
inline constexpr WidgetID kQLUIPrefsPanelWidgetID{kQLUIPrefix + 0};

// The project choice dialog (kQLUIProjectDialogRsrcID) and the new-project
// dialog (kQLUINewProjectDialogRsrcID).
inline constexpr WidgetID kQLUIProjectChoiceClusterWidgetID{kQLUIPrefix + 220};
inline constexpr WidgetID kQLUINewProjectRadioWidgetID{kQLUIPrefix + 221};
inline constexpr WidgetID kQLUIPreviousProjectRadioWidgetID{kQLUIPrefix + 222};
inline constexpr WidgetID kQLUIProjectNameBoxWidgetID{kQLUIPrefix + 223};
inline constexpr WidgetID kQLUIProjectPagesTextWidgetID{kQLUIPrefix + 224};

// The preferences: the plug-in's panel in the host's Preferences dialog (its
// widget ID is the plug-in's first widget ID) and the FTP and proxy dialogs.
inline constexpr ClassID kQLUIPrefsPanelCreatorBoss{kQLUIPrefix + 60};  // carries the panel creator
inline constexpr ClassID kQLUIPrefsPanelBoss{kQLUIPrefix + 61};         // the panel
inline constexpr ClassID kQLUIFTPDialogBoss{kQLUIPrefix + 62};
inline constexpr ClassID kQLUIProxyDialogBoss{kQLUIPrefix + 63};
inline constexpr RsrcID kQLUIPrefsPanelRsrcID = 300;
inline constexpr RsrcID kQLUIFTPDialogRsrcID = 310;
inline constexpr RsrcID kQLUIProxyDialogRsrcID = 320;

// The preferences panel's widgets. The host program addresses them by the
// roles the resource gives them (username, password, serverurl, sendto, ...).
// (the panel itself is kQLUIPrefsPanelWidgetID, above)
inline constexpr WidgetID kQLUIPrefsTopGroupWidgetID{kQLUIPrefix + 300};
inline constexpr WidgetID kQLUIPrefsUserNameWidgetID{kQLUIPrefix + 301};
inline constexpr WidgetID kQLUIPrefsPasswordWidgetID{kQLUIPrefix + 302};
inline constexpr WidgetID kQLUIPrefsServerURLWidgetID{kQLUIPrefix + 303};
inline constexpr WidgetID kQLUIPrefsApplyRefreshButtonWidgetID{kQLUIPrefix + 304};
inline constexpr WidgetID kQLUIPrefsSendToGroupWidgetID{kQLUIPrefix + 305};
inline constexpr WidgetID kQLUIPrefsSendToDropDownWidgetID{kQLUIPrefix + 306};
inline constexpr WidgetID kQLUIPrefsPathLabelWidgetID{kQLUIPrefix + 307};
inline constexpr WidgetID kQLUIPrefsPathWidgetID{kQLUIPrefix + 308};
inline constexpr WidgetID kQLUIPrefsBrowseButtonWidgetID{kQLUIPrefix + 309};
inline constexpr WidgetID kQLUIPrefsFTPSettingsButtonWidgetID{kQLUIPrefix + 310};
inline constexpr WidgetID kQLUIPrefsLowerGroupWidgetID{kQLUIPrefix + 311};
inline constexpr WidgetID kQLUIPrefsShowStatusWidgetID{kQLUIPrefix + 312};
inline constexpr WidgetID kQLUIPrefsDefaultStatusWidgetID{kQLUIPrefix + 313};
inline constexpr WidgetID kQLUIPrefsDefaultPresetWidgetID{kQLUIPrefix + 314};
inline constexpr WidgetID kQLUIPrefsUseProxyWidgetID{kQLUIPrefix + 315};
inline constexpr WidgetID kQLUIPrefsProxySettingsButtonWidgetID{kQLUIPrefix + 316};
inline constexpr WidgetID kQLUIPrefsChangeStatusWidgetID{kQLUIPrefix + 317};
inline constexpr WidgetID kQLUIPrefsStatusOnOpenWidgetID{kQLUIPrefix + 318};
inline constexpr WidgetID kQLUIPrefsRelinkWidgetID{kQLUIPrefix + 319};
// The FTP and proxy dialogs share the IDs of their common widgets.
inline constexpr WidgetID kQLUISettingsHostWidgetID{kQLUIPrefix + 340};  // FTP host or proxy address
inline constexpr WidgetID kQLUISettingsPortWidgetID{kQLUIPrefix + 341};
inline constexpr WidgetID kQLUISettingsFolderWidgetID{kQLUIPrefix + 342};
inline constexpr WidgetID kQLUISettingsAuthenticationWidgetID{kQLUIPrefix + 343};
inline constexpr WidgetID kQLUISettingsUserNameWidgetID{kQLUIPrefix + 344};
inline constexpr WidgetID kQLUISettingsPasswordWidgetID{kQLUIPrefix + 345};
inline constexpr WidgetID kQLUISettingsActiveModeWidgetID{kQLUIPrefix + 346};
