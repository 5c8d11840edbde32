#pragma once
// Creating and processing commands.
#include "host/sdk/ICommand.h"

namespace CmdUtils {

// A new command of the given command boss class, owned by the caller; null
// when the class is unknown.
ICommand* CreateCommand(ClassID cmdClass);
// Runs the command; answers its result and records it as the global error code.
ErrorCode ProcessCommand(ICommand* cmd);

}  // namespace CmdUtils
