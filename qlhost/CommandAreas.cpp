/*
 * Calls each area's registration in turn; CommandRegistry::Add aborts if two areas register one
 * name.
 */
#include "qlhost/CommandAreas.h"

void RegisterAllCommands(CommandRegistry& registry) {
    RegisterHostCommands(registry);
    RegisterXmlCommands(registry);
    RegisterPrefsCommands(registry);
    RegisterServerCommands(registry);
    RegisterUploadCommands(registry);
}
