#pragma once
// One open dialog as the host program lists it (UIDriver::ListDialogs).
#include <vector>

#include "host/app/WidgetDescription.h"
#include "host/sdk/IDialog.h"

struct DialogDescription {
    PMString title;
    IDialog::DialogType type = IDialog::kMovableModal;
    PMRect frame;
    // The widget the dialog selected (after a refused OK), and its role.
    WidgetID selectedWidget;
    PMString selectedRole;
    // Every widget on the dialog, depth first (tree rows left out).
    std::vector<WidgetDescription> widgets;
};
