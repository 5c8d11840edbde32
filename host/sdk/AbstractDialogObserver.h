#pragma once
// Base of observers of a panel's or dialog's widgets: attaches to and
// detaches from widgets by widget ID and protocol. AutoAttach, AutoDetach
// and Update do nothing here.
#include "host/sdk/CObserver.h"

class IPanelControlData;

class AbstractDialogObserver : public CObserver {
public:
    explicit AbstractDialogObserver(Boss* boss, PMIID asIID = IObserver::kDefaultIID) : CObserver(boss, asIID) {}

protected:
    // Attaches this observer to the subject of the widget with `widgetID`
    // (any depth below `panel`, by default this boss's IPanelControlData) for
    // `protocol`; nothing when the widget is missing.
    void AttachToWidget(const WidgetID& widgetID, const PMIID& protocol, IPanelControlData* panel = nullptr);
    void DetachFromWidget(const WidgetID& widgetID, const PMIID& protocol, IPanelControlData* panel = nullptr);
    // The widget ID of a subject's widget; kInvalidWidgetID when it has none.
    static WidgetID GetSubjectWidgetID(ISubject* subject);
};
