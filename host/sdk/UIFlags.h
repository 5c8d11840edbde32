#pragma once
// How much user interface a host operation may show.
#include "host/sdk/HostTypes.h"

// Nothing: no question is asked and failures are only reported to the caller.
inline constexpr int32 kSuppressUI = 0;
// Failures are shown in an alert, but no question is asked.
inline constexpr int32 kMinimalUI = 1;
// Everything: questions (which file, save changes?) are asked and failures shown.
inline constexpr int32 kFullUI = 2;
