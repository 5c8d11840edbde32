/*
 * Holds what a caller gives the PDF export command, the settings, output file and UI flags, plus
 * the failure reason the command records.
 */
#pragma once
// IPDFExportCmdData on kPDFExportCmdBoss: what the caller gives the export.
#include "host/sdk/IPDFExportCmdData.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/UIFlags.h"

class PDFExportCmdDataImpl : public CPMUnknown<IPDFExportCmdData> {
public:
    explicit PDFExportCmdDataImpl(Boss* boss) : CPMUnknown<IPDFExportCmdData>(boss) {}

    // IPDFExportCmdData
    void SetExportSettings(const PDFExportSettings& settings) override {
        settings_ = settings;
        // HasExportSettings turns true only here; without a call the command fails before it reads
        // settings_.
        hasSettings_ = true;
    }
    const PDFExportSettings& GetExportSettings() const override { return settings_; }
    bool16 HasExportSettings() const override { return hasSettings_ ? kTrue : kFalse; }
    void SetOutputFile(const IDFile& file) override { file_ = file; }
    IDFile GetOutputFile() const override { return file_; }
    void SetUIFlags(int32 flags) override { uiFlags_ = flags; }
    int32 GetUIFlags() const override { return uiFlags_; }
    PMString GetFailureReason() const override { return reason_; }
    void SetFailureReason(const PMString& reason) override {
        reason_ = reason;
        // The reason is built text, not a string key, so it is marked untranslatable even when the
        // caller passes one.
        reason_.SetTranslatable(false);
    }

private:
    PDFExportSettings settings_;
    bool hasSettings_ = false;
    IDFile file_;
    // kFullUI by default, so failures show an alert unless the caller sets kSuppressUI.
    int32 uiFlags_ = kFullUI;
    PMString reason_;
};
