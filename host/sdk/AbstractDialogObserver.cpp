/*
 * Finds the subject of a widget anywhere below a panel and attaches this observer to it or
 * detaches it for a protocol. It also maps a subject back to its widget's ID. Attach and detach
 * check IsAttached first, so repeated calls neither register the observer twice nor detach one
 * that is not attached.
 */
#include "host/sdk/AbstractDialogObserver.h"

#include "host/sdk/IControlView.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/ISubject.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/StandardWidgetIDs.h"

namespace {

ISubject* QueryWidgetSubject(IPanelControlData* panel, const WidgetID& widgetID) {
    if (!panel) return nullptr;
    IControlView* widget = panel->FindWidget(widgetID, IPanelControlData::kSearchAllDepth);
    InterfacePtr<ISubject> subject(widget, UseDefaultIID());
    // forget hands the queried reference to the caller, whose InterfacePtr then releases it.
    return subject.forget();
}

}  // namespace

void AbstractDialogObserver::AttachToWidget(const WidgetID& widgetID, const PMIID& protocol, IPanelControlData* panel) {
    // With no panel given, the panel data of this observer's own boss is searched.
    if (!panel) panel = Sibling<IPanelControlData>();
    InterfacePtr<ISubject> subject(QueryWidgetSubject(panel, widgetID));
    if (subject && !subject->IsAttached(this, protocol)) subject->AttachObserver(this, protocol);
}

void AbstractDialogObserver::DetachFromWidget(const WidgetID& widgetID, const PMIID& protocol, IPanelControlData* panel) {
    if (!panel) panel = Sibling<IPanelControlData>();
    InterfacePtr<ISubject> subject(QueryWidgetSubject(panel, widgetID));
    if (subject && subject->IsAttached(this, protocol)) subject->DetachObserver(this, protocol);
}

WidgetID AbstractDialogObserver::GetSubjectWidgetID(ISubject* subject) {
    // Asks the subject's boss for its IControlView; a subject without one yields kInvalidWidgetID.
    InterfacePtr<IControlView> view(subject, UseDefaultIID());
    return view ? view->GetWidgetID() : kInvalidWidgetID;
}
