#pragma once
// Walks over a widget and everything on it, for the host's own use: the
// set-up of controllers and the attaching of observers when a panel shows
// or a dialog opens, and finding widgets for the host program. The rows of
// tree views are left out of the walks (their widgets come and go with the
// rows). Main thread only.
#include <vector>

#include "host/app/IWidgetKind.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/PMString.h"

class IControlView;
class IActiveContext;

class WidgetTree {
public:
    WidgetTree() = delete;

    // The widget, then what is on it, depth first in panel order.
    static std::vector<InterfacePtr<IControlView>> Collect(IControlView* root);
    // InitializeDialogFields of every IDialogController in the tree, top first.
    static void InitializeControllers(IControlView* root, IActiveContext* context);
    // AutoAttach of every IObserver (default interface ID) in the tree, top
    // first; DetachObservers calls AutoDetach in the reverse order.
    static void AttachObservers(IControlView* root);
    static void DetachObservers(IControlView* root);
    // The first widget below or at `root` with the role; not owned.
    static IControlView* FindByRole(IControlView* root, const PMString& role);
    // The first widget below `root` of the kind; not owned.
    static IControlView* FindKind(IControlView* root, WidgetKind kind);
    // The widget's kind (kWidget for a boss without IWidgetKind).
    static WidgetKind KindOf(const IPMUnknown* widget);
    // kTrue when the widget and every widget it is on are visible (enabled).
    static bool16 IsShown(IControlView* widget);
    static bool16 IsUsable(IControlView* widget);
};
