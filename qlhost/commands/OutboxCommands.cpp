// Commands on the plug-in's outbox: the PDFs of failed or cancelled uploads
// kept to be sent again.
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "qlhost/commands/CommandAreas.h"
#include "qlhost/script/CommandContext.h"
#include "qlhost/script/CommandRegistry.h"
#include "qlhost/console/Console.h"
#include "qlhost/console/OneLine.h"
#include "quillonui/plugin/IQLDiagnostics.h"

namespace {

// Queries the plug-in's diagnostics interface on the current execution context's session on every
// call, so nothing is cached between commands. The result is null when the session offers no such
// interface, and each command below checks for that before doing anything else.
InterfacePtr<IQLDiagnostics> Diagnostics() {
    return InterfacePtr<IQLDiagnostics>(GetExecutionContextSession(), UseDefaultIID());
}

// This is the failure text for that null case, shared so that list, retry and discard all report
// it in the same words.
constexpr const char* kNoDiagnostics = "the plug-in offers no diagnostics interface on the session";

// outbox list
CommandStatus OutboxList(CommandContext& context, const CommandArgs&) {
    InterfacePtr<IQLDiagnostics> diagnostics = Diagnostics();
    if (!diagnostics) return context.Failed(kNoDiagnostics);
    const std::vector<IQLDiagnostics::OutboxEntry> entries = diagnostics->GetOutboxEntries();
    // An empty outbox still prints one line, so a script reading the output always gets an answer.
    if (entries.empty()) context.Out().Line("outbox: empty");
    // Each entry prints as one line: "outbox: ID TARGET FILE REASON". Target, file and reason pass
    // through OneLine, so text inside them cannot break the one-line-per-entry shape. The id is
    // printed as it stands.
    for (const IQLDiagnostics::OutboxEntry& e : entries)
        context.Out().Line("outbox: " + e.id + " " + OneLine(e.target) + " " + OneLine(e.file) + " " +
                           OneLine(e.reason));
    return CommandStatus::kDone;
}

// outbox retry ID
CommandStatus OutboxRetry(CommandContext& context, const CommandArgs& args) {
    InterfacePtr<IQLDiagnostics> diagnostics = Diagnostics();
    if (!diagnostics) return context.Failed(kNoDiagnostics);
    std::string message;
    // The plug-in fills message while it answers. Only the kUnknown and kNotStarted outcomes print
    // it.
    switch (diagnostics->RetryOutboxEntry(args[0], message)) {
        case IQLDiagnostics::OutboxRetry::kStarted:
            context.Out().Line("outbox: retrying " + args[0]);
            return CommandStatus::kDone;
        case IQLDiagnostics::OutboxRetry::kQueued:
            context.Out().Line("outbox: queued " + args[0] + " (an upload is running)");
            return CommandStatus::kDone;
        // kUnknown is reported as a bad argument, which puts the blame on the ID given.
        // kNotStarted breaks out to the plain failure below.
        case IQLDiagnostics::OutboxRetry::kUnknown:
            return context.BadArgument(OneLine(message));
        case IQLDiagnostics::OutboxRetry::kNotStarted:
            break;
    }
    // Reached for kNotStarted, and for any result value outside the four cases the switch names.
    return context.Failed(OneLine(message));
}

// outbox discard ID
CommandStatus OutboxDiscard(CommandContext& context, const CommandArgs& args) {
    InterfacePtr<IQLDiagnostics> diagnostics = Diagnostics();
    if (!diagnostics) return context.Failed(kNoDiagnostics);
    // A false return covers both an unknown ID and an entry that is being uploaded, so the message
    // names both cases. The ID passes through OneLine in the message but is printed raw on
    // success.
    if (!diagnostics->DiscardOutboxEntry(args[0]))
        return context.BadArgument("no outbox entry " + OneLine(args[0]) + " that can be discarded (unknown, or being uploaded)");
    context.Out().Line("outbox: discarded " + args[0]);
    return CommandStatus::kDone;
}

}  // namespace

// retry and discard read args[0] without a size check, so their entries give the counts 1, 1. list
// reads no argument and gives 0, 0.
void RegisterOutboxCommands(CommandRegistry& registry) {
    registry.Add({"outbox list", "", "List the failed sends kept in the outbox: ID TARGET FILE REASON.", 0, 0,
                  OutboxList});
    registry.Add({"outbox retry", "ID",
                  "Send an outbox entry again with the stored settings (follow with wait upload).", 1, 1,
                  OutboxRetry});
    registry.Add({"outbox discard", "ID", "Remove an outbox entry and its PDF.", 1, 1, OutboxDiscard});
}
