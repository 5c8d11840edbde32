#pragma once
// kQLSetDocumentPathListCmdBoss: replaces the sent-document list of the
// workspaces of its item list (the session's workspace when it is empty)
// with the command's list. Answers kFailure when there is no workspace or the
// settings file cannot be written.
#include "host/sdk/CCommand.h"

class QLSetDocumentPathListCmd : public CCommand {
public:
    explicit QLSetDocumentPathListCmd(Boss* boss) : CCommand(boss) {}

    // ICommand
    ErrorCode Do() override;
};
