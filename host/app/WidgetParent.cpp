/*
 * Climbs from the parent, never this widget itself, through each ancestor's IWidgetParent and
 * returns the first interface found, giving up after 1000 steps.
 */
#include "host/app/WidgetParent.h"

#include "host/sdk/InterfacePtr.h"

IPMUnknown* WidgetParent::QueryParentFor(const PMIID& iid) const {
    IPMUnknown* current = parent_;
    for (int depth = 0; current && depth < 1000; ++depth) {
        if (IPMUnknown* found = current->QueryInterface(iid)) return found;
        InterfacePtr<IWidgetParent> up(current, UseDefaultIID());
        current = up ? up->GetParent() : nullptr;
    }
    return nullptr;
}
