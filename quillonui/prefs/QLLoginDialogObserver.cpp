/*
 * Registers the one observer class under both dialogs' observer IDs, since it holds no per-dialog
 * data.
 */
#include "quillonui/prefs/QLLoginDialogObserver.h"

#include "quillonui/common/QLUIFactoryList.h"

QLUI_DEFINE_NAMED_FACTORY(QLUIFTPDialogObserver, QLLoginDialogObserver, kQLUIFTPDialogObserverImpl);
QLUI_DEFINE_NAMED_FACTORY(QLUIProxyDialogObserver, QLLoginDialogObserver, kQLUIProxyDialogObserverImpl);
