#pragma once
// Base of dialog controllers. Field set-up and checking do nothing and
// accept; a subclass gives ApplyDialogFields. The helpers find a widget by
// ID at any depth in `panel`, or by default in this boss's own widgets
// (IPanelControlData of the boss the controller sits on); a missing widget
// or interface makes them do nothing and answer empty values.
#include "host/sdk/IDialogController.h"
#include "host/sdk/ITriStateControlData.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/PMPoint.h"
#include "host/sdk/PMString.h"

class IControlView;
class IPanelControlData;

class CDialogController : public CPMUnknown<IDialogController> {
public:
    explicit CDialogController(Boss* boss) : CPMUnknown<IDialogController>(boss) {}

    void InitializeDialogFields(IActiveContext*) override {}
    WidgetID ValidateDialogFields(IActiveContext*) override;

    // The text of a text widget; "" when it is missing.
    PMString GetTextControlData(const WidgetID& id, IPanelControlData* panel = nullptr) const;
    void SetTextControlData(const WidgetID& id, const PMString& text, IPanelControlData* panel = nullptr,
                            bool16 invalidate = kTrue, bool16 notify = kFalse);
    // The widget's text read as a decimal number ("21.9" gives 21.9). `ok`
    // (when given) tells whether the whole text, blanks around it aside, is a
    // number; otherwise the answer is 0.
    PMReal GetTextValue(const WidgetID& id, IPanelControlData* panel = nullptr, bool16* ok = nullptr) const;
    void SetTextValue(const WidgetID& id, PMReal value, IPanelControlData* panel = nullptr,
                      bool16 invalidate = kTrue, bool16 notify = kFalse);
    // kUnselected when the widget is missing.
    ITriStateControlData::TriState GetTriStateControlData(const WidgetID& id, IPanelControlData* panel = nullptr) const;
    void SetTriStateControlData(const WidgetID& id, bool16 selected, IPanelControlData* panel = nullptr,
                                bool16 invalidate = kTrue, bool16 notify = kFalse);
    // The widget ID of the selected radio button among the cluster's widgets,
    // or kInvalidWidgetID.
    WidgetID GetSelectedClusterWidget(const WidgetID& clusterID, IPanelControlData* panel = nullptr) const;
    // Makes the dialog this controller belongs to select the widget.
    void SelectDialogWidget(const WidgetID& id) const;

protected:
    // The widget with `id` below `panel` (or this boss's panel); not owned.
    IControlView* FindWidget(const WidgetID& id, IPanelControlData* panel) const;
};
