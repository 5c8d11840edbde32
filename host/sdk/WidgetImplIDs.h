#pragma once
// The host's user-interface implementations, for plug-in classes that put a
// host implementation under an interface ID of their own. The usual case is
// an event handler in front of the host's default one:
//
//   om.DefineClass(kMyNodeWidgetBoss, kTreeNodeWidgetBoss);
//   om.AddInterface(kMyNodeWidgetBoss, IEventHandler::kDefaultIID, kMyNodeEHImpl);
//   om.AddInterface(kMyNodeWidgetBoss, kMyDefaultEHIID, kTreeNodeEventHandlerImpl);
#include "host/sdk/HostTypes.h"

inline constexpr ImplementationID kControlViewImpl{kHostPrefix + 300};
inline constexpr ImplementationID kWidgetParentImpl{kHostPrefix + 301};
inline constexpr ImplementationID kSubjectImpl{kHostPrefix + 302};
inline constexpr ImplementationID kPanelControlDataImpl{kHostPrefix + 303};
inline constexpr ImplementationID kTextControlDataImpl{kHostPrefix + 304};
inline constexpr ImplementationID kTriStateControlDataImpl{kHostPrefix + 305};
inline constexpr ImplementationID kRadioButtonControlDataImpl{kHostPrefix + 306};
inline constexpr ImplementationID kStringListControlDataImpl{kHostPrefix + 307};
inline constexpr ImplementationID kDropDownListControllerImpl{kHostPrefix + 308};
inline constexpr ImplementationID kProgressBarControlDataImpl{kHostPrefix + 309};
// Event handlers: the do-nothing handler of plain widgets, and the handlers
// of buttons, radio buttons, check boxes, text boxes and tree rows.
inline constexpr ImplementationID kDefaultEventHandlerImpl{kHostPrefix + 310};
inline constexpr ImplementationID kButtonEventHandlerImpl{kHostPrefix + 311};
inline constexpr ImplementationID kRadioButtonEventHandlerImpl{kHostPrefix + 312};
inline constexpr ImplementationID kCheckBoxEventHandlerImpl{kHostPrefix + 313};
inline constexpr ImplementationID kEditBoxEventHandlerImpl{kHostPrefix + 314};
inline constexpr ImplementationID kTreeNodeEventHandlerImpl{kHostPrefix + 315};
inline constexpr ImplementationID kTreeViewControllerImpl{kHostPrefix + 316};
inline constexpr ImplementationID kTreeViewMgrImpl{kHostPrefix + 317};
inline constexpr ImplementationID kTreeNodeIDDataImpl{kHostPrefix + 318};
inline constexpr ImplementationID kDialogImpl{kHostPrefix + 319};
inline constexpr ImplementationID kSelectableDialogSwitcherImpl{kHostPrefix + 320};
inline constexpr ImplementationID kPreferencesDialogControllerImpl{kHostPrefix + 321};
inline constexpr ImplementationID kPreferencesDialogObserverImpl{kHostPrefix + 322};
inline constexpr ImplementationID kPanelMgrImpl{kHostPrefix + 323};
inline constexpr ImplementationID kDialogMgrImpl{kHostPrefix + 324};
inline constexpr ImplementationID kMenuManagerImpl{kHostPrefix + 325};
inline constexpr ImplementationID kActionManagerImpl{kHostPrefix + 326};
inline constexpr ImplementationID kActiveContextImpl{kHostPrefix + 327};
// The kind descriptions of the host's widget classes (host program use).
inline constexpr ImplementationID kWidgetKindImplBase{kHostPrefix + 340};  // + the kind's number
