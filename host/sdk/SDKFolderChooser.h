#pragma once
// The host's folder chooser: asks the user for a folder. The question goes to
// the folder-chooser sink the host program (or a test) installs; without one
// the chooser answers as if the user cancelled.
#include <optional>
#include <string>

#include "host/sdk/IDFile.h"
#include "host/sdk/PMString.h"

class SDKFolderChooser {
public:
    SDKFolderChooser() = default;
    // A message key is translated when the chooser asks.
    void SetTitle(const PMString& title) { title_ = title; }
    // Asks; afterwards IsChosen tells whether a folder was chosen.
    void ShowDialog();
    bool16 IsChosen() const { return chosen_ ? kTrue : kFalse; }
    // The chosen folder's full path; empty when none was chosen.
    PMString GetPath() const;
    IDFile GetIDFile() const { return folder_; }

private:
    PMString title_;
    bool chosen_ = false;
    IDFile folder_;
};

// What the chooser asks: its title, translated.
struct FolderChooserRequest {
    PMString title;
};

class IFolderChooserSink {
public:
    virtual ~IFolderChooserSink() = default;
    // The chosen folder's path, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseFolder(const FolderChooserRequest& request) = 0;
};

// Installs the sink (not owned) that answers folder choosers; null removes
// it. Answers the previous one.
IFolderChooserSink* SetFolderChooserSink(IFolderChooserSink* sink);
