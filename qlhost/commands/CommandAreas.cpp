/*
 * Fills one registry with the commands of every area by calling each area's registration function
 * once, in the order listed; an area whose call is left out here has none of its commands
 * registered.
 */
#include "qlhost/commands/CommandAreas.h"

void RegisterAllCommands(CommandRegistry& registry) {
    RegisterHostCommands(registry);
    RegisterXmlCommands(registry);
    RegisterPrefsCommands(registry);
    RegisterServerCommands(registry);
    RegisterUploadCommands(registry);
    RegisterTimeCommands(registry);
    RegisterActivityCommands(registry);
    RegisterUploadProgressCommands(registry);
    RegisterDocCommands(registry);
    RegisterPanelCommands(registry);
    RegisterDialogCommands(registry);
    RegisterLinkCommands(registry);
    RegisterMenuCommands(registry);
    RegisterPluginCommands(registry);
    RegisterOverviewCommands(registry);
    RegisterOutboxCommands(registry);
}
