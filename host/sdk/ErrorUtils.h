#pragma once
// The host's global error code: the result of the last command or export.
#include "host/sdk/HostTypes.h"

namespace ErrorUtils {
ErrorCode PMGetGlobalErrorCode();
void PMSetGlobalErrorCode(ErrorCode code);
}  // namespace ErrorUtils
