#pragma once
// Widget IDs with a meaning for the host itself.
#include "host/sdk/HostTypes.h"

// No widget.
inline constexpr WidgetID kInvalidWidgetID{};
// What IDialogController::ValidateDialogFields answers when every field is
// acceptable (the same value as kInvalidWidgetID: no widget to correct).
inline constexpr WidgetID kDefaultWidgetId{};
// The OK and Cancel buttons of a dialog. CDialogObserver handles presses of
// the buttons with these IDs.
inline constexpr WidgetID kOKButtonWidgetID{kHostPrefix + 1};
inline constexpr WidgetID kCancelButton_WidgetID{kHostPrefix + 2};
