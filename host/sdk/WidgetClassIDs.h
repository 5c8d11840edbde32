#pragma once
// The host's widget boss classes and its user-interface boss.
//
// A plug-in makes its own widget classes from these:
//
//   ObjectModel::Instance().DefineClass(kMyButtonBoss, kButtonWidgetBoss);
//   ObjectModel::Instance().AddInterface(kMyButtonBoss, ITip::kDefaultIID, kMyTipImpl);
//
// and names them in its view resources (ViewResource::widgetClass). Every
// widget has IControlView, IWidgetParent, ISubject and IEventHandler; the
// classes add what their kind needs:
//
//   kPanelWidgetBoss         IPanelControlData (a container; palettes and preference panels)
//   kGroupPanelWidgetBoss    a framed group of widgets (a panel)
//   kClusterPanelWidgetBoss  holds radio buttons, of which at most one is on (a panel)
//   kDialogBoss              a dialog window: IDialog (a panel)
//   kButtonWidgetBoss        push button: ITriStateControlData, ITextControlData (label)
//   kRadioButtonWidgetBoss   radio button: ITriStateControlData, ITextControlData (label)
//   kCheckBoxWidgetBoss      check box: ITriStateControlData, ITextControlData (label)
//   kStaticTextWidgetBoss    ITextControlData
//   kTextEditBoxWidgetBoss   editable text: ITextControlData; its IEventHandler types keys
//   kPasswordEditBoxWidgetBoss  a text box whose text is never shown (listings mask it)
//   kDropDownListWidgetBoss  IStringListControlData, IDropDownListController
//   kTreeViewWidgetBoss      ITreeViewController, ITreeViewMgr (a panel of node widgets);
//                            the plug-in adds ITreeViewHierarchyAdapter and ITreeViewWidgetMgr
//   kTreeNodeWidgetBoss      one row of a tree view: ITreeNodeIDData (a panel)
//   kIconWidgetBoss          shows the icon resource of IControlView's resource IDs
//   kExpanderWidgetBoss      the expander triangle of a tree row
//   kProgressBarWidgetBoss   IProgressBarControlData
#include "host/sdk/HostTypes.h"

inline constexpr ClassID kAppUIBoss{kHostPrefix + 300};
inline constexpr ClassID kBaseWidgetBoss{kHostPrefix + 301};
inline constexpr ClassID kPanelWidgetBoss{kHostPrefix + 302};
inline constexpr ClassID kGroupPanelWidgetBoss{kHostPrefix + 303};
inline constexpr ClassID kClusterPanelWidgetBoss{kHostPrefix + 304};
inline constexpr ClassID kDialogBoss{kHostPrefix + 305};
inline constexpr ClassID kButtonWidgetBoss{kHostPrefix + 306};
inline constexpr ClassID kRadioButtonWidgetBoss{kHostPrefix + 307};
inline constexpr ClassID kCheckBoxWidgetBoss{kHostPrefix + 308};
inline constexpr ClassID kStaticTextWidgetBoss{kHostPrefix + 309};
inline constexpr ClassID kTextEditBoxWidgetBoss{kHostPrefix + 310};
inline constexpr ClassID kDropDownListWidgetBoss{kHostPrefix + 311};
inline constexpr ClassID kTreeViewWidgetBoss{kHostPrefix + 312};
inline constexpr ClassID kTreeNodeWidgetBoss{kHostPrefix + 313};
inline constexpr ClassID kIconWidgetBoss{kHostPrefix + 314};
inline constexpr ClassID kExpanderWidgetBoss{kHostPrefix + 315};
inline constexpr ClassID kProgressBarWidgetBoss{kHostPrefix + 316};
// The host's Preferences dialog (IDialogMgr::CreatePreferencesDialog).
inline constexpr ClassID kPreferencesDialogBoss{kHostPrefix + 317};
// A text box for a password: like kTextEditBoxWidgetBoss, but the host never
// shows its text (the host program's listings mask it).
inline constexpr ClassID kPasswordEditBoxWidgetBoss{kHostPrefix + 318};
