/*
 * Serves the host's fixed list of PDF export presets, built once, by index or by name; an index
 * outside the list gives kFalse and an unknown name gives minus 1.
 */
#include "host/app/PDFExportPresetListImpl.h"

namespace {

PDFExportSettings Preset(const char* name, bool spreads, int32 resolution, PDFExportSettings::PDFVersion version,
                         const char* standard) {
    PDFExportSettings s;
    s.name = PMString(name);
    // Preset names and standards are literal display text, so they are marked untranslatable.
    s.name.SetTranslatable(false);
    s.exportSpreads = spreads;
    s.imageResolution = resolution;
    s.pdfVersion = version;
    s.standard = PMString(standard);
    s.standard.SetTranslatable(false);
    return s;
}

bool InRange(int32 index) {
    return index >= 0 && index < static_cast<int32>(PDFExportPresetListImpl::BuiltInPresets().size());
}

}  // namespace

const std::vector<PDFExportSettings>& PDFExportPresetListImpl::BuiltInPresets() {
    // A function-local static, built on first call and shared by every caller; the index of a
    // preset is its place in this list.
    static const std::vector<PDFExportSettings> presets{
        Preset(kDefaultPresetName, false, 300, PDFExportSettings::kPDF15, ""),
        Preset("[Press Quality]", false, 300, PDFExportSettings::kPDF14, ""),
        Preset("[Smallest File Size]", false, 100, PDFExportSettings::kPDF15, ""),
        Preset("[PDF/X-1a:2001]", false, 300, PDFExportSettings::kPDF14, "PDF/X-1a:2001"),
        Preset("Spreads for review", true, 150, PDFExportSettings::kPDF15, ""),
    };
    return presets;
}

int32 PDFExportPresetListImpl::GetNumStyles() const { return static_cast<int32>(BuiltInPresets().size()); }

bool16 PDFExportPresetListImpl::GetNthStyleName(int32 index, PMString& name) const {
    if (!InRange(index)) return kFalse;
    name = BuiltInPresets()[static_cast<size_t>(index)].name;
    return kTrue;
}

int32 PDFExportPresetListImpl::GetStyleIndexByName(const PMString& name) const {
    const auto& presets = BuiltInPresets();
    // Names are compared exactly and the first match wins.
    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i].name == name) return static_cast<int32>(i);
    return -1;
}

bool16 PDFExportPresetListImpl::GetNthStyleSettings(int32 index, PDFExportSettings& settings) const {
    if (!InRange(index)) return kFalse;
    settings = BuiltInPresets()[static_cast<size_t>(index)];
    return kTrue;
}
