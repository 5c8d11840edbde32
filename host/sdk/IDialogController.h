#pragma once
// The controller of a dialog or of a panel inside one (preference panels)
// and of palettes: sets up the fields, checks them and applies them. Base
// class: CDialogController, which also gives the field helpers. Main thread
// only.
//
// The host calls InitializeDialogFields when the dialog opens (before the
// observers attach) and when a palette is shown. CDialogObserver calls
// ValidateDialogFields when OK is pressed and, when that answers
// kDefaultWidgetId, ApplyDialogFields with the OK button's ID, then closes
// the dialog.
#include "host/sdk/IPMUnknown.h"

class IActiveContext;

class IDialogController : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(322);

    virtual void InitializeDialogFields(IActiveContext* context) = 0;
    // kDefaultWidgetId when the fields are acceptable; otherwise the widget to
    // select, and the dialog stays open.
    virtual WidgetID ValidateDialogFields(IActiveContext* context) = 0;
    virtual void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetId) = 0;
};
