#pragma once
// The PDF export command and the data the caller gives it:
//
//   InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kPDFExportCmdBoss));
//   InterfacePtr<IPDFExportCmdData> data(cmd, UseDefaultIID());
//   data->SetExportSettings(settings);      // e.g. a preset's (IPDFExportPresetList)
//   data->SetOutputFile(IDFile(path));
//   data->SetUIFlags(kSuppressUI);
//   InterfacePtr<IOutputPages> pages(cmd, UseDefaultIID());
//   pages->Clear();
//   pages->SetDataBase(docDB);
//   pages->AppendOutputPageUID(page);       // pages or spreads, in order
//   ErrorCode result = CmdUtils::ProcessCommand(cmd);
//
// Processing writes a PDF file with one PDF page per output page, or, when the
// settings export spreads, one PDF page per spread holding the output pages of
// that spread side by side (consecutive pages of one spread share a PDF page;
// a spread item gives its pages). Each page shows its frame, its name and the
// document's name.
//
// The file appears whole or not at all: the PDF is written beside it under a
// temporary name and renamed over it at the end; an existing file is
// replaced. A progress bar follows the pages (the settings' progressBar when
// given, else one of the host's own).
//
// The command fails (kFailure; the global error code is set to it as well)
// when no settings were given, the output file is empty or cannot be
// written (kNoSpaceError instead when the disk is full), the list is empty, not bound to an open document or holds an item
// that is not a page or spread of it. The reason is kept in GetFailureReason
// and, unless the UI flags are kSuppressUI, shown in an error alert.
// Main thread only.
#include "host/sdk/IDFile.h"
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PDFExportSettings.h"

inline constexpr ClassID kPDFExportCmdBoss{kHostPrefix + 100};

class IPDFExportCmdData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(104);

    virtual void SetExportSettings(const PDFExportSettings& settings) = 0;
    virtual const PDFExportSettings& GetExportSettings() const = 0;
    // False until SetExportSettings was called.
    virtual bool16 HasExportSettings() const = 0;

    // The PDF file to write (POSIX path).
    virtual void SetOutputFile(const IDFile& file) = 0;
    virtual IDFile GetOutputFile() const = 0;

    // kSuppressUI, kMinimalUI or kFullUI (UIFlags.h); kFullUI unless set.
    virtual void SetUIFlags(int32 flags) = 0;
    virtual int32 GetUIFlags() const = 0;

    // Why the last processing failed; "" after a success or before any.
    virtual PMString GetFailureReason() const = 0;
    virtual void SetFailureReason(const PMString& reason) = 0;
};
