/*
 * Holds a panel's child widgets in order with one reference each, and keeps each child's
 * IWidgetParent link pointing back to this panel. AddWidget first moves a widget off its previous
 * panel. RemoveWidget, RemoveAll and the destructor clear the link before releasing the widget.
 * FindWidget searches breadth-first through nested panels down to a given depth.
 */
#include "host/app/PanelControlData.h"

#include <algorithm>
#include <iterator>

#include "host/sdk/IControlView.h"
#include "host/sdk/IWidgetParent.h"
#include "host/sdk/InterfacePtr.h"

namespace {

void SetParentOf(IControlView* widget, IPMUnknown* parent) {
    InterfacePtr<IWidgetParent> link(widget, UseDefaultIID());
    if (link) link->SetParent(parent);
}

}  // namespace

PanelControlData::~PanelControlData() {
    // Only the children are touched: this boss is being torn down.
    for (IControlView* child : children_) {
        // The link is cleared before the release so the child never points at a panel that is
        // going away.
        SetParentOf(child, nullptr);
        child->Release();
    }
}

IControlView* PanelControlData::GetWidget(int32 index) const {
    return index >= 0 && index < Length() ? children_[static_cast<size_t>(index)] : nullptr;
}

IControlView* PanelControlData::FindWidget(const WidgetID& id, int32 depth) const {
    if (!id.IsValid() || depth < 1) return nullptr;
    // Depth 1 checks only the direct children, and depth 2 also their children. The search goes
    // level by level, so a shallower match wins.
    std::vector<IControlView*> level(children_.begin(), children_.end());
    for (int32 d = 1; d <= depth && !level.empty(); ++d) {
        for (IControlView* w : level)
            if (w->GetWidgetID() == id) return w;
        if (d == depth) break;
        std::vector<IControlView*> next;
        for (IControlView* w : level) {
            InterfacePtr<IPanelControlData> panel(w, UseDefaultIID());
            if (!panel) continue;
            for (int32 i = 0; i < panel->Length(); ++i) next.push_back(panel->GetWidget(i));
        }
        level.swap(next);
    }
    return nullptr;
}

int32 PanelControlData::GetIndex(const IControlView* widget) const {
    auto it = std::find(children_.begin(), children_.end(), widget);
    return it == children_.end() ? -1 : static_cast<int32>(it - children_.begin());
}

void PanelControlData::AddWidget(IControlView* widget, int32 index) {
    if (!widget) return;
    InterfacePtr<IWidgetParent> link(widget, UseDefaultIID());
    // Already here: the widget's parent link says so without a search.
    if (link ? link->GetParent() == static_cast<IPMUnknown*>(this) : GetIndex(widget) >= 0) return;
    // The reference is taken before the widget is removed from its previous panel, whose
    // RemoveWidget releases that panel's reference, so the widget stays alive throughout.
    widget->AddRef();
    // A widget is on one panel at a time.
    if (link && link->GetParent()) {
        InterfacePtr<IPanelControlData> previous(link->GetParent(), UseDefaultIID());
        if (previous) previous->RemoveWidget(widget);
    }
    // An index out of range, including the default -1, appends the widget.
    if (index < 0 || index > Length()) children_.push_back(widget);
    else children_.insert(children_.begin() + index, widget);
    if (link) link->SetParent(this);
}

void PanelControlData::RemoveWidget(IControlView* widget) {
    // From the back: the widgets added last usually go first (tree rows).
    auto it = std::find(children_.rbegin(), children_.rend(), widget);
    if (it == children_.rend()) return;
    // next(it).base() is the forward iterator to the same element the reverse iterator found.
    children_.erase(std::next(it).base());
    SetParentOf(widget, nullptr);
    widget->Release();
}

void PanelControlData::RemoveAll() {
    std::vector<IControlView*> gone;
    // The swap empties children_ before any release, so code running during a release sees an
    // empty panel.
    gone.swap(children_);
    for (IControlView* child : gone) {
        SetParentOf(child, nullptr);
        child->Release();
    }
}
