/*
 * Reads the open dialogs through UIDriver and takes the last one listed as the front dialog. A
 * failed lookup adds a non-fatal gtest failure and returns an empty value.
 */
#include "tests/support/FrontDialog.h"

#include <gtest/gtest.h>

#include "host/app/UIDriver.h"

namespace qltest {

DialogDescription FrontDialog() {
    auto dialogs = UIDriver::ListDialogs();
    if (dialogs.empty()) {
        ADD_FAILURE() << "no dialog is open";
        return {};
    }
    return dialogs.back();
}

WidgetDescription FrontDialogWidget(const std::string& role) {
    for (const auto& w : FrontDialog().widgets)
        if (w.role.GetUTF8String() == role) return w;
    ADD_FAILURE() << "the dialog has no widget " << role;
    return {};
}

std::string FrontDialogItem(const std::string& role) {
    const WidgetDescription w = FrontDialogWidget(role);
    // A selectedItem of -1, or one past the end of the list, gives an empty string.
    if (w.selectedItem < 0 || w.selectedItem >= static_cast<int32>(w.items.size())) return "";
    return w.items[static_cast<size_t>(w.selectedItem)].GetUTF8String();
}

}  // namespace qltest
