#pragma once
// kQLSetDocumentDataCmdBoss: sets the three values of the command's
// IQLDocumentData on each document of its item list. Answers kFailure for
// an empty item list or an item without document data.
#include "host/sdk/CCommand.h"

class QLSetDocumentDataCmd : public CCommand {
public:
    explicit QLSetDocumentDataCmd(Boss* boss) : CCommand(boss) {}

    // ICommand
    ErrorCode Do() override;
};
