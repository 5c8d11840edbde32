#pragma once
// The areas of commands. Each area's file adds its commands to the registry;
// a new area adds its function here and a call in RegisterAllCommands.
class CommandRegistry;

// help, echo, answer, keys, progress, quit, exit (HostCommands.cpp)
void RegisterHostCommands(CommandRegistry& registry);
// xml tree (XmlCommands.cpp)
void RegisterXmlCommands(CommandRegistry& registry);
// prefs, prefs set (PrefsCommands.cpp)
void RegisterPrefsCommands(CommandRegistry& registry);
// server projects, server status, server newproject, projects tree (ServerCommands.cpp)
void RegisterServerCommands(CommandRegistry& registry);
// upload http, upload ftp (UploadCommands.cpp)
void RegisterUploadCommands(CommandRegistry& registry);
// doc new/open/save/close/front/list/pagetext, choose (DocCommands.cpp)
void RegisterDocCommands(CommandRegistry& registry);
// panel open/close/refresh/tree/rows/select/expand/collapse/rightclick/buttons/resize/upload (PanelCommands.cpp)
void RegisterPanelCommands(CommandRegistry& registry);
// clock, clock set/advance/real, idle, app background/foreground (TimeCommands.cpp)
void RegisterTimeCommands(CommandRegistry& registry);
// activity, xmp, layout click/key/drag/wheel (ActivityCommands.cpp)
void RegisterActivityCommands(CommandRegistry& registry);
// wait upload, panel progress (UploadProgressCommands.cpp)
void RegisterUploadProgressCommands(CommandRegistry& registry);
// dialog show/set/type/choose/press/ok/cancel (DialogCommands.cpp)
void RegisterDialogCommands(CommandRegistry& registry);
// doc place, doc links (LinkCommands.cpp)
void RegisterLinkCommands(CommandRegistry& registry);
// menu list/run/choose, browser (MenuCommands.cpp)
void RegisterMenuCommands(CommandRegistry& registry);
// plugin implementations (PluginCommands.cpp)
void RegisterPluginCommands(CommandRegistry& registry);

// overview, overview popup/reload/unload/fail (OverviewCommands.cpp)
void RegisterOverviewCommands(CommandRegistry& registry);
// outbox list/retry/discard (OutboxCommands.cpp)
void RegisterOutboxCommands(CommandRegistry& registry);

// Every area's commands.
void RegisterAllCommands(CommandRegistry& registry);
