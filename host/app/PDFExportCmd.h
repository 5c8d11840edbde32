#pragma once
// The PDF export command (kPDFExportCmdBoss): exports the output pages
// (IOutputPages) with the export settings, to the file and with the UI flags
// of IPDFExportCmdData. See IPDFExportCmdData.h for what it does and when it
// fails.
#include <string>

#include "host/sdk/CCommand.h"

class PDFExportCmd : public CCommand {
public:
    explicit PDFExportCmd(Boss* boss) : CCommand(boss) {}

    // ICommand
    ErrorCode Do() override;

private:
    ErrorCode Fail(const std::string& reason, ErrorCode code = kFailure);
};
