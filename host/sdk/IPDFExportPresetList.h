#pragma once
// The PDF export presets of the host, on the session workspace
// (kWorkspaceBoss), in the host's order:
//
//   InterfacePtr<IWorkspace> ws(GetExecutionContextSession()->QueryWorkspace());
//   InterfacePtr<IPDFExportPresetList> presets(ws, UseDefaultIID());
//
// The host always has the preset kDefaultPresetName. Indexes count from 0.
// Implemented by the host. Main thread only.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PDFExportSettings.h"
#include "host/sdk/PMString.h"

class IPDFExportPresetList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(103);

    static constexpr const char* kDefaultPresetName = "[High Quality Print]";

    virtual int32 GetNumStyles() const = 0;
    // The name of the preset at `index`; false (name unchanged) out of range.
    virtual bool16 GetNthStyleName(int32 index, PMString& name) const = 0;
    // The index of the preset named exactly `name` (letter case counts), or -1.
    virtual int32 GetStyleIndexByName(const PMString& name) const = 0;
    // A copy of the export settings of the preset at `index`; false (settings
    // unchanged) out of range.
    virtual bool16 GetNthStyleSettings(int32 index, PDFExportSettings& settings) const = 0;
};
