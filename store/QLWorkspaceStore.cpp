#include "store/QLWorkspaceStore.h"

#include "host/sdk/CAlert.h"
#include "store/QLSettingsFormat.h"
#include "store/QLStore.h"
#include "store/QLStoreFileIO.h"

namespace {

PMString Literal(const std::string& text) {
    PMString s(text);
    s.SetTranslatable(false);
    return s;
}

}  // namespace

QLWorkspaceStore::QLWorkspaceStore(Boss* boss)
    : CPMUnknown<IQLWorkspaceStore>(boss), file_(QLStore::GetStorageFile()), secrets_(QLSettingsSecrets::Open()) {
    Load();
}

void QLWorkspaceStore::Load() {
    if (file_.empty()) return;  // no place to keep them: defaults, and Save says so
    std::string content, problem;
    switch (QLStoreFileIO::ReadFile(file_, content, problem)) {
        case QLStoreFileIO::ReadStatus::kMissing:
            return;  // first run
        case QLStoreFileIO::ReadStatus::kRead: {
            std::string why;
            if (QLSettingsFormat::Parse(content, settings_, paths_, why)) {
                std::string problem;
                // Passwords still in the file move into the keyring now.
                if (secrets_.AfterRead(settings_, problem)) Save();
                if (!problem.empty())
                    CAlert::WarningAlert(Literal("The Quillon passwords could not all be read: " + problem + "."));
                return;
            }
            problem = "it is not a valid settings file (" + why + ")";
            break;
        }
        case QLStoreFileIO::ReadStatus::kFailed:
            break;
    }
    std::string moveError;
    const std::string aside = QLStoreFileIO::MoveAside(file_, moveError);
    std::string message = "The Quillon settings file " + file_ + " could not be read: " + problem + ". ";
    if (!aside.empty())
        message += "It has been kept as " + aside + ".";
    else
        message += "It could not be kept aside (" + moveError + ") and will be replaced when the settings are next saved.";
    message += " The default settings are used.";
    CAlert::WarningAlert(Literal(message));
}

bool QLWorkspaceStore::Update(const QLSettingsData& settings, const K2Vector<QLDocumentPathEntry>& paths) {
    if (!unsaved_ && settings == settings_ && paths == paths_) return true;
    settings_ = settings;
    paths_ = paths;
    unsaved_ = true;
    return Save();
}

bool QLWorkspaceStore::Save() {
    if (file_.empty()) {
        CAlert::ErrorAlert(Literal("The Quillon settings cannot be saved: there is no configuration folder (neither "
                                   "XDG_CONFIG_HOME nor a home folder is known). The new settings apply until you quit."));
        return false;
    }
    std::string problem, error;
    const QLSettingsData forFile = secrets_.BeforeWrite(settings_, problem);
    if (!problem.empty()) CAlert::WarningAlert(Literal("The Quillon passwords: " + problem + "."));
    if (QLStoreFileIO::WriteAtomically(file_, QLSettingsFormat::Format(forFile, paths_), error)) {
        unsaved_ = false;
        return true;
    }
    CAlert::ErrorAlert(Literal("The Quillon settings could not be saved to " + file_ + ": " + error +
                               ". The settings file was left unchanged; the new settings apply until you quit."));
    return false;
}
