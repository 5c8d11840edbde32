// Commands on the loaded plug-in: the implementations it registers with the
// host.
#include <string>

#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "qlhost/commands/CommandAreas.h"
#include "qlhost/script/CommandContext.h"
#include "qlhost/script/CommandRegistry.h"
#include "qlhost/console/Console.h"
#include "quillonui/plugin/IQLDiagnostics.h"

namespace {

// plugin implementations
CommandStatus PluginImplementations(CommandContext& context, const CommandArgs&) {
    // Queried on the current session on every run of the command.
    InterfacePtr<IQLDiagnostics> diagnostics(GetExecutionContextSession(), UseDefaultIID());
    if (!diagnostics) return context.Failed("the plug-in offers no diagnostics interface on the session");
    // One line per implementation, in the order GetImplementations returns them. Name and base are
    // printed without OneLine, and offset goes through std::to_string.
    for (const IQLDiagnostics::Implementation& impl : diagnostics->GetImplementations())
        context.Out().Line(impl.name + " offset=" + std::to_string(impl.offset) + " interface=" + impl.base);
    return CommandStatus::kDone;
}

}  // namespace

// The handler ignores its arguments, and the counts 0, 0 accept none.
void RegisterPluginCommands(CommandRegistry& registry) {
    registry.Add({"plugin implementations", "",
                  "Print the implementations the plug-in registers, in order, with their ID offsets and the host "
                  "interfaces they fill.",
                  0, 0, PluginImplementations});
}
