/*
 * Each helper finds its widget through FindWidget, queries the interface it needs on it, and does
 * nothing or answers an empty value when either is missing. Number fields are text fields
 * underneath: GetTextValue parses the text with strtod, and SetTextValue formats a number into
 * text before storing it.
 */
#include "host/sdk/CDialogController.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/sdk/IControlView.h"
#include "host/sdk/IDialog.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/ITextControlData.h"
#include "host/sdk/IWidgetParent.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/StandardWidgetIDs.h"

// Accepts every field by answering kDefaultWidgetId, which CDialogObserver::HandleOK takes as the
// signal to apply and close.
WidgetID CDialogController::ValidateDialogFields(IActiveContext*) { return kDefaultWidgetId; }

IControlView* CDialogController::FindWidget(const WidgetID& id, IPanelControlData* panel) const {
    // With no panel given, the panel data on this controller's own boss is searched.
    if (!panel) panel = Sibling<IPanelControlData>();
    // Searches all depths, so widgets inside nested groups are found. Answers null when there is
    // no panel at all.
    return panel ? panel->FindWidget(id, IPanelControlData::kSearchAllDepth) : nullptr;
}

PMString CDialogController::GetTextControlData(const WidgetID& id, IPanelControlData* panel) const {
    InterfacePtr<ITextControlData> data(FindWidget(id, panel), UseDefaultIID());
    return data ? data->GetString() : PMString();
}

void CDialogController::SetTextControlData(const WidgetID& id, const PMString& text, IPanelControlData* panel,
                                           bool16 invalidate, bool16 notify) {
    InterfacePtr<ITextControlData> data(FindWidget(id, panel), UseDefaultIID());
    if (data) data->SetString(text, invalidate, notify);
}

PMReal CDialogController::GetTextValue(const WidgetID& id, IPanelControlData* panel, bool16* ok) const {
    const std::string text = GetTextControlData(id, panel).GetUTF8String();
    const char* begin = text.c_str();
    char* end = nullptr;
    // Cleared first because strtod sets errno only on failure; a stale ERANGE would otherwise
    // reject a good number.
    errno = 0;
    const double value = std::strtod(begin, &end);
    // Rejects text holding no number (end equals begin), out-of-range values such as "1e999", and
    // the infinities or NaN that strtod accepts from "inf" or "nan".
    bool good = end != begin && errno != ERANGE && std::isfinite(value);
    if (good) {
        // strtod already skips leading blanks; after the number only spaces and tabs may follow.
        // "21.9 " passes, while "21.9mm" fails and answers 0.
        for (const char* p = end; *p; ++p)
            if (*p != ' ' && *p != '\t') good = false;
    }
    if (ok) *ok = good ? kTrue : kFalse;
    return good ? value : 0.0;
}

void CDialogController::SetTextValue(const WidgetID& id, PMReal value, IPanelControlData* panel, bool16 invalidate,
                                     bool16 notify) {
    char buffer[64];
    // %.15g writes up to 15 significant digits without trailing zeros, so 21.9 becomes "21.9" and
    // 1e20 becomes "1e+20".
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    PMString text(buffer);
    text.SetTranslatable(false);
    SetTextControlData(id, text, panel, invalidate, notify);
}

ITriStateControlData::TriState CDialogController::GetTriStateControlData(const WidgetID& id,
                                                                         IPanelControlData* panel) const {
    InterfacePtr<ITriStateControlData> data(FindWidget(id, panel), UseDefaultIID());
    return data ? data->GetState() : ITriStateControlData::kUnselected;
}

void CDialogController::SetTriStateControlData(const WidgetID& id, bool16 selected, IPanelControlData* panel,
                                               bool16 invalidate, bool16 notify) {
    InterfacePtr<ITriStateControlData> data(FindWidget(id, panel), UseDefaultIID());
    // Sets only two states: true gives kSelected and false gives kUnselected, so the mixed state
    // cannot be set here.
    if (data) data->SetState(selected ? ITriStateControlData::kSelected : ITriStateControlData::kUnselected, invalidate, notify);
}

WidgetID CDialogController::GetSelectedClusterWidget(const WidgetID& clusterID, IPanelControlData* panel) const {
    // The cluster is itself a panel. Only its direct children are scanned, in order, and the first
    // selected one wins.
    InterfacePtr<IPanelControlData> cluster(FindWidget(clusterID, panel), UseDefaultIID());
    if (!cluster) return kInvalidWidgetID;
    for (int32 i = 0; i < cluster->Length(); ++i) {
        IControlView* child = cluster->GetWidget(i);
        InterfacePtr<ITriStateControlData> state(child, UseDefaultIID());
        // Children without tri-state data are skipped.
        if (state && state->IsSelected()) return child->GetWidgetID();
    }
    return kInvalidWidgetID;
}

void CDialogController::SelectDialogWidget(const WidgetID& id) const {
    // Looks for IDialog on this boss first, then asks the widget-parent chain. reset takes over
    // the pointer that QueryParentFor returns. With neither, nothing is selected.
    InterfacePtr<IDialog> dialog(This(), UseDefaultIID());
    if (!dialog) {
        InterfacePtr<IWidgetParent> parent(This(), UseDefaultIID());
        if (parent) dialog.reset(static_cast<IDialog*>(parent->QueryParentFor(IDialog::kDefaultIID)));
    }
    if (dialog) dialog->SetSelectedWidget(id);
}
