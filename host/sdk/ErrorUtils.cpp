/*
 * One atomic process-wide error code that starts at kSuccess; each set overwrites the last.
 */
#include "host/sdk/ErrorUtils.h"

#include <atomic>

namespace {
std::atomic<ErrorCode> gGlobalError{kSuccess};
}

namespace ErrorUtils {
ErrorCode PMGetGlobalErrorCode() { return gGlobalError.load(); }
void PMSetGlobalErrorCode(ErrorCode code) { gGlobalError.store(code); }
}  // namespace ErrorUtils
