/*
 * Drains the plug-in's record of finished sends and prints one line for each completed send or
 * cancelled upload, leaving failures silent; the count returned covers every event taken.
 */
#include "qlhost/console/SendEventPrinter.h"

#include <vector>

#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "qlhost/console/Console.h"
#include "qlhost/console/OneLine.h"
#include "quillonui/plugin/IQLDiagnostics.h"

int SendEventPrinter::Print(Console& console) {
    InterfacePtr<IQLDiagnostics> diagnostics(GetExecutionContextSession(), UseDefaultIID());
    // Without the diagnostics interface there is nothing to take, so nothing prints and the count
    // is zero.
    if (!diagnostics) return 0;
    const std::vector<IQLDiagnostics::SendEvent> events = diagnostics->TakeSendEvents();
    for (const IQLDiagnostics::SendEvent& event : events) {
        switch (event.kind) {
            case IQLDiagnostics::SendEvent::kSent:
                console.Line("sent: " + OneLine(event.target) + " " + OneLine(event.file));
                break;
            case IQLDiagnostics::SendEvent::kCancelled:
                console.Line("upload: cancelled");
                break;
            case IQLDiagnostics::SendEvent::kFailed:
                break;
        }
    }
    return static_cast<int>(events.size());
}
