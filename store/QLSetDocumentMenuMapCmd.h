#pragma once
// kQLSetDocumentMenuMapCmdBoss: replaces the menu map of the workspaces of
// its item list (the session's workspace when it is empty) with the
// command's map.
#include "host/sdk/CCommand.h"

class QLSetDocumentMenuMapCmd : public CCommand {
public:
    explicit QLSetDocumentMenuMapCmd(Boss* boss) : CCommand(boss) {}

    // ICommand
    ErrorCode Do() override;
};
