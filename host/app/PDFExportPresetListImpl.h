#pragma once
// IPDFExportPresetList on the session workspace: the host's built-in PDF
// export presets.
#include <vector>

#include "host/sdk/IPDFExportPresetList.h"
#include "host/sdk/ObjectModel.h"

class PDFExportPresetListImpl : public CPMUnknown<IPDFExportPresetList> {
public:
    explicit PDFExportPresetListImpl(Boss* boss) : CPMUnknown<IPDFExportPresetList>(boss) {}

    // IPDFExportPresetList
    int32 GetNumStyles() const override;
    bool16 GetNthStyleName(int32 index, PMString& name) const override;
    int32 GetStyleIndexByName(const PMString& name) const override;
    bool16 GetNthStyleSettings(int32 index, PDFExportSettings& settings) const override;

    // The presets, in the host's order.
    static const std::vector<PDFExportSettings>& BuiltInPresets();
};
