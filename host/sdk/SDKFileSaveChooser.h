#pragma once
// The host's save-file chooser: asks the user for a file to save to. The
// question goes to the save-chooser sink the host program (or a test)
// installs; without one the chooser answers as if the user cancelled.
#include <optional>
#include <string>

#include "host/sdk/IDFile.h"
#include "host/sdk/PMString.h"

class SDKFileSaveChooser {
public:
    SDKFileSaveChooser() = default;
    void SetTitle(const PMString& title) { title_ = title; }
    // The file name proposed to the user.
    void SetFilename(const PMString& name) { filename_ = name; }
    // Asks; afterwards IsChosen tells whether a file was chosen.
    void ShowDialog();
    bool16 IsChosen() const { return chosen_ ? kTrue : kFalse; }
    // The chosen file; empty when none was chosen.
    IDFile GetIDFile() const { return file_; }

private:
    PMString title_;
    PMString filename_;
    bool chosen_ = false;
    IDFile file_;
};

// What the chooser asks: the title (translated) and the proposed file name.
struct SaveChooserRequest {
    PMString title;
    PMString filename;
};

class ISaveChooserSink {
public:
    virtual ~ISaveChooserSink() = default;
    // The path of the chosen file, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseSaveFile(const SaveChooserRequest& request) = 0;
};

// Installs the sink (not owned) that answers save choosers; null removes it.
// Answers the previous one.
ISaveChooserSink* SetSaveChooserSink(ISaveChooserSink* sink);
