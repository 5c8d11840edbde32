/*
 * Adds up the frame tops of a widget's ancestors, up to a container the caller chooses.
 */
#include "quillonui/common/QLWidgetOffset.h"

#include "host/sdk/IControlView.h"
#include "host/sdk/IWidgetParent.h"
#include "host/sdk/InterfacePtr.h"

PMReal QLWidgetOffset::ParentsTop(IControlView* widget, const std::function<bool(IPMUnknown* parent)>& isTop) {
    PMReal offset = 0;
    InterfacePtr<IWidgetParent> link(widget, UseDefaultIID());
    for (IPMUnknown* parent = link ? link->GetParent() : nullptr; parent;) {
        InterfacePtr<IControlView> view(parent, UseDefaultIID());
        // A parent without a control view also ends the walk, so neither its top nor any above it
        // is added.
        if (!view || isTop(parent)) break;
        offset += view->GetFrame().Top();
        InterfacePtr<IWidgetParent> next(parent, UseDefaultIID());
        parent = next ? next->GetParent() : nullptr;
    }
    return offset;
}
