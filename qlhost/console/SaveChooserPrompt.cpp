#include "qlhost/console/SaveChooserPrompt.h"

#include <filesystem>

#include "qlhost/console/Console.h"
#include "qlhost/console/EditLineReader.h"
#include "qlhost/console/OneLine.h"

namespace {
SaveChooserPrompt* gCurrent = nullptr;
}

SaveChooserPrompt::SaveChooserPrompt(Console& console, bool askAtTerminal)
    : console_(console), askAtTerminal_(askAtTerminal) {
    previous_ = SetSaveChooserSink(this);
    previousFolder_ = SetFolderChooserSink(this);
    gCurrent = this;
}

SaveChooserPrompt::~SaveChooserPrompt() {
    SetSaveChooserSink(previous_);
    SetFolderChooserSink(previousFolder_);
    if (gCurrent == this) gCurrent = nullptr;
}

SaveChooserPrompt* SaveChooserPrompt::Current() { return gCurrent; }

void SaveChooserPrompt::QueueAnswer(std::optional<std::string> path) { answers_.push_back(std::move(path)); }

std::optional<std::string> SaveChooserPrompt::NextAnswer(const char* question) {
    std::optional<std::string> chosen;
    if (!answers_.empty()) {
        chosen = std::move(answers_.front());
        answers_.pop_front();
    } else if (askAtTerminal_) {
        std::string answer;
        if (EditLineReader::Ask(question, answer)) {
            const auto first = answer.find_first_not_of(" \t");
            if (first != std::string::npos) {
                answer = answer.substr(first, answer.find_last_not_of(" \t") - first + 1);
                std::error_code ec;
                const std::filesystem::path absolute = std::filesystem::absolute(answer, ec);
                chosen = ec ? answer : absolute.lexically_normal().string();
            }
        }
    }
    return chosen;
}

std::optional<std::string> SaveChooserPrompt::ChooseSaveFile(const SaveChooserRequest& request) {
    const std::string title = OneLine(request.title.GetUTF8String());
    console_.Line("save file: " + (title.empty() ? std::string() : title + " ") + "[" +
                  OneLine(request.filename.GetUTF8String()) + "]");
    std::optional<std::string> chosen = NextAnswer("file to save to (empty: cancel): ");
    console_.Line("chosen: " + (chosen ? OneLine(*chosen) : std::string("cancel")));
    return chosen;
}

std::optional<std::string> SaveChooserPrompt::ChooseFolder(const FolderChooserRequest& request) {
    const std::string title = OneLine(request.title.GetUTF8String());
    console_.Line("choose folder:" + (title.empty() ? std::string() : " " + title));
    std::optional<std::string> chosen = NextAnswer("folder (empty: cancel): ");
    console_.Line("chosen: " + (chosen ? OneLine(*chosen) : std::string("cancel")));
    return chosen;
}
