/*
 * Static walks over a widget tree. Collect gathers a widget and its panel descendants depth first,
 * and the controller and observer helpers act on that list. FindKind recurses on its own, while
 * IsShown and IsUsable climb the parent links instead. A widget's kind comes from an optional
 * IWidgetKind on its boss.
 */
#include "host/app/WidgetTree.h"

#include "host/sdk/IControlView.h"
#include "host/sdk/IDialogController.h"
#include "host/sdk/IObserver.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/IWidgetParent.h"

namespace {

// Pre-order: a widget is added before its children, which gives the top-first order that
// InitializeControllers and AttachObservers rely on. Depth is capped at 1000 levels, and a tree
// view is added itself but its children are not.
void CollectInto(IControlView* widget, std::vector<InterfacePtr<IControlView>>& out, int depth) {
    if (!widget || depth > 1000) return;
    out.emplace_back(widget, UseDefaultIID());
    if (WidgetTree::KindOf(widget) == WidgetKind::kTreeView) return;
    InterfacePtr<IPanelControlData> panel(widget, UseDefaultIID());
    for (int32 i = 0; panel && i < panel->Length(); ++i) CollectInto(panel->GetWidget(i), out, depth + 1);
}

// Applies the test to the widget and then to each parent reached through IWidgetParent. It returns
// kFalse at the first widget that fails. It returns kTrue at a null parent, at a parent without
// IControlView, or after 1000 levels.
template <class Test>
bool16 AllTheWayUp(IControlView* widget, Test test) {
    InterfacePtr<IControlView> current(widget, UseDefaultIID());
    for (int depth = 0; current && depth < 1000; ++depth) {
        if (!test(current.get())) return kFalse;
        InterfacePtr<IWidgetParent> link(current, UseDefaultIID());
        current = InterfacePtr<IControlView>(link ? link->GetParent() : nullptr, UseDefaultIID());
    }
    return kTrue;
}

}  // namespace

std::vector<InterfacePtr<IControlView>> WidgetTree::Collect(IControlView* root) {
    std::vector<InterfacePtr<IControlView>> out;
    CollectInto(root, out, 0);
    return out;
}

void WidgetTree::InitializeControllers(IControlView* root, IActiveContext* context) {
    for (const auto& widget : Collect(root)) {
        InterfacePtr<IDialogController> controller(widget, UseDefaultIID());
        if (controller) controller->InitializeDialogFields(context);
    }
}

void WidgetTree::AttachObservers(IControlView* root) {
    for (const auto& widget : Collect(root)) {
        InterfacePtr<IObserver> observer(widget, UseDefaultIID());
        if (observer) observer->AutoAttach();
    }
}

void WidgetTree::DetachObservers(IControlView* root) {
    const auto widgets = Collect(root);
    // The collected order reversed, so children detach before the panels that hold them.
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        InterfacePtr<IObserver> observer(*it, UseDefaultIID());
        if (observer) observer->AutoDetach();
    }
}

IControlView* WidgetTree::FindByRole(IControlView* root, const PMString& role) {
    // An empty role never matches, not even widgets whose own role is empty.
    if (role.IsEmpty()) return nullptr;
    for (const auto& widget : Collect(root))
        if (widget->GetWidgetRole().GetUTF8String() == role.GetUTF8String()) return widget.get();
    return nullptr;
}

IControlView* WidgetTree::FindKind(IControlView* root, WidgetKind kind) {
    InterfacePtr<IPanelControlData> panel(root, UseDefaultIID());
    for (int32 i = 0; panel && i < panel->Length(); ++i) {
        IControlView* child = panel->GetWidget(i);
        if (KindOf(child) == kind) return child;
        if (IControlView* below = FindKind(child, kind)) return below;
    }
    return nullptr;
}

WidgetKind WidgetTree::KindOf(const IPMUnknown* widget) {
    InterfacePtr<IWidgetKind> kind(widget, UseDefaultIID());
    return kind ? kind->GetKind() : WidgetKind::kWidget;
}

bool16 WidgetTree::IsShown(IControlView* widget) {
    return AllTheWayUp(widget, [](IControlView* w) { return w->IsVisible() != kFalse; });
}

bool16 WidgetTree::IsUsable(IControlView* widget) {
    return AllTheWayUp(widget, [](IControlView* w) { return w->IsVisible() != kFalse && w->IsEnabled() != kFalse; });
}
