/*
 * Creates commands through the object model and runs them, recording each run's result as the
 * global error code.
 */
#include "host/sdk/CmdUtils.h"

#include "host/sdk/ErrorUtils.h"
#include "host/sdk/ObjectModel.h"

namespace CmdUtils {

ICommand* CreateCommand(ClassID cmdClass) {
    return ObjectModel::Instance().CreateObject<ICommand>(cmdClass);
}

ErrorCode ProcessCommand(ICommand* cmd) {
    if (!cmd) return kFailure;
    const ErrorCode result = cmd->Do();
    ErrorUtils::PMSetGlobalErrorCode(result);
    return result;
}

}  // namespace CmdUtils
