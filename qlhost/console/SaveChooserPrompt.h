#pragma once
// Answers the host's save-file and folder choosers for the host program (one
// queue of answers serves both): with the next
// answer queued by `choose FILE` / `choose cancel`, else by asking at the
// terminal (when standard input is one), else by cancelling. Each question
// and its answer print two lines on standard output:
//
//   save file: TITLE [NAME]            (TITLE and its blank left out when empty)
//   chosen: /abs/path/NAME.indd        (or "chosen: cancel")
//
// and for a folder
//
//   choose folder: TITLE
//   chosen: /abs/path/FOLDER           (or "chosen: cancel")
//
// Installs itself as the save-chooser and folder-chooser sink for its
// lifetime; the live one is
// Current(). Main thread only.
#include <deque>
#include <optional>
#include <string>

#include "host/sdk/SDKFileSaveChooser.h"
#include "host/sdk/SDKFolderChooser.h"

class Console;

class SaveChooserPrompt final : public ISaveChooserSink, public IFolderChooserSink {
public:
    SaveChooserPrompt(Console& console, bool askAtTerminal);
    ~SaveChooserPrompt() override;
    SaveChooserPrompt(const SaveChooserPrompt&) = delete;
    SaveChooserPrompt& operator=(const SaveChooserPrompt&) = delete;

    static SaveChooserPrompt* Current();

    // Queues the answer to the next chooser: a file's path, or nothing for a
    // cancel. Each queued answer is used once, in the order queued.
    void QueueAnswer(std::optional<std::string> path);
    size_t QueuedAnswerCount() const { return answers_.size(); }

    // ISaveChooserSink
    std::optional<std::string> ChooseSaveFile(const SaveChooserRequest& request) override;
    // IFolderChooserSink
    std::optional<std::string> ChooseFolder(const FolderChooserRequest& request) override;

private:
    Console& console_;
    bool askAtTerminal_;
    std::deque<std::optional<std::string>> answers_;
    ISaveChooserSink* previous_ = nullptr;
    IFolderChooserSink* previousFolder_ = nullptr;

    // The next queued answer, else one typed at the terminal after `question`.
    std::optional<std::string> NextAnswer(const char* question);
};
