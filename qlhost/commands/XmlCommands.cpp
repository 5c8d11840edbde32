// Commands that show what the plug-in reads from XML documents.
#include <filesystem>
#include <fstream>

#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "qlhost/commands/CommandAreas.h"
#include "qlhost/script/CommandContext.h"
#include "qlhost/script/CommandRegistry.h"
#include "qlhost/console/Console.h"
#include "quillonui/plugin/IQLDiagnostics.h"

namespace {

// xml tree FILE: the projects tree the panel would build from FILE.
CommandStatus XmlTree(CommandContext& context, const CommandArgs& args) {
    const std::string& path = args[0];
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return context.BadArgument("no such file: " + path);
    if (!std::filesystem::is_regular_file(status)) return context.BadArgument("not a file: " + path);
    if (!std::ifstream(path)) return context.BadArgument("cannot read: " + path);

    InterfacePtr<IQLDiagnostics> diagnostics(GetExecutionContextSession(), UseDefaultIID());
    if (!diagnostics) return context.Failed("the plug-in offers no diagnostics interface on the session");
    PMString file(path);
    file.SetTranslatable(false);
    // Printed as it is made: the tree's text is never held whole.
    Console::Batch out(context.Out());
    diagnostics->WriteProjectTree(file, [&out](const std::string& line) { out.Add(line); });
    return CommandStatus::kDone;
}

}  // namespace

void RegisterXmlCommands(CommandRegistry& registry) {
    registry.Add({"xml tree", "FILE", "Build the projects tree from the projects document FILE and print it.", 1, 1,
                  XmlTree});
}
