#pragma once
// kQLSetSettingsCmdBoss: stores the fields set on the command's IQLSettings in
// the workspaces of its item list (the session's workspace when it is
// empty), except the proxy and FTP fields, which only the workspace's own
// setters change. Fields left unset keep their stored values. Answers
// kFailure when there is no workspace or the settings file cannot be written
// (the new values then still hold for this run).
#include "host/sdk/CCommand.h"

class QLSetSettingsCmd : public CCommand {
public:
    explicit QLSetSettingsCmd(Boss* boss) : CCommand(boss) {}

    // ICommand
    ErrorCode Do() override;
};
