#pragma once
// The front dialog as the host's user interface describes it, for tests that
// read what a dialog shows: the dialog, one of its widgets by role and the
// item a list widget has selected. A missing dialog or widget is a test
// failure and reads as an empty description.
#include <string>

#include "host/app/DialogDescription.h"
#include "host/app/WidgetDescription.h"

namespace qltest {

DialogDescription FrontDialog();
WidgetDescription FrontDialogWidget(const std::string& role);
// The text of the selected item of the widget `role`; empty when none is.
std::string FrontDialogItem(const std::string& role);

}  // namespace qltest
