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

// Every area's commands.
void RegisterAllCommands(CommandRegistry& registry);
