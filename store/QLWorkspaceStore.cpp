#include "store/QLWorkspaceStore.h"

#include "host/sdk/CAlert.h"
#include "store/QLSettingsFormat.h"
#include "store/QLSettingsMerge.h"
#include "store/QLStoreFileIO.h"
#include "store/QLStoreFileLock.h"
#include "store/QLStoreOptions.h"

namespace {

PMString Literal(const std::string& text) {
    PMString s(text);
    s.SetTranslatable(false);
    return s;
}

}  // namespace

QLWorkspaceStore::QLWorkspaceStore(Boss* boss)
    : CPMUnknown<IQLWorkspaceStore>(boss), file_(QLStoreOptions::GetStorageFile()), secrets_(QLSettingsSecrets::Open()) {
    Load();
}

void QLWorkspaceStore::Load() {
    if (file_.empty()) return;  // no place to keep them: defaults, and Save says so
    std::string problem;
    QLStoreFileLock lock;
    std::string folderError;
    // The folder may not exist yet (first run); then there is nothing to lock or read.
    if (QLStoreFileIO::CreateFolders(file_.substr(0, file_.find_last_of('/')), folderError) &&
        lock.Acquire(file_, problem))
        QLStoreFileIO::RemoveLeftovers(file_);  // of writes that were interrupted
    std::string content;
    const QLStoreFileIO::ReadStatus status = QLStoreFileIO::ReadFile(file_, content, problem);
    switch (status) {
        case QLStoreFileIO::ReadStatus::kMissing:
            return;  // first run
        case QLStoreFileIO::ReadStatus::kRead: {
            std::string why;
            if (QLSettingsFormat::Parse(content, settings_, paths_, why)) {
                // The base of the merge at the next save is the file as read
                // (without the passwords a keyring holds).
                savedSettings_ = settings_;
                savedPaths_ = paths_;
                std::string secretProblem;
                // Passwords still in the file move into the keyring now,
                // once this read's lock is released.
                const bool move = secrets_.AfterRead(settings_, secretProblem);
                if (!secretProblem.empty())
                    CAlert::WarningAlert(
                        Literal("The Quillon passwords could not all be read: " + secretProblem + "."));
                if (move) {
                    lock.Release();
                    Save();
                }
                return;
            }
            problem = "it is not a valid settings file (" + why + ")";
            break;
        }
        case QLStoreFileIO::ReadStatus::kNotRegular:
            // Not followed, not moved, not replaced: the user decides.
            CAlert::WarningAlert(Literal("The Quillon settings file could not be read: " + problem +
                                         ". It was left as it is. The default settings are used; they cannot be "
                                         "saved until a regular file or nothing is at that place."));
            return;
        case QLStoreFileIO::ReadStatus::kFailed:
            break;
    }
    KeepAside(problem, false);
}

void QLWorkspaceStore::KeepAside(const std::string& problem, bool atSave) {
    std::string moveError;
    const std::string aside = QLStoreFileIO::MoveAside(file_, moveError);
    std::string message = "The Quillon settings file " + file_ + " could not be read: " + problem + ". ";
    if (!aside.empty())
        message += "It has been kept as " + aside + ".";
    else if (atSave)
        message += "It could not be kept aside (" + moveError + ") and is replaced now.";
    else
        message += "It could not be kept aside (" + moveError + ") and will be replaced when the settings are next saved.";
    message += atSave ? " This run's settings are saved in its place." : " The default settings are used.";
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
    const auto failed = [&](const std::string& error) {
        CAlert::ErrorAlert(Literal("The Quillon settings could not be saved to " + file_ + ": " + error +
                                   ". The settings file was left unchanged; the new settings apply until you quit."));
        return false;
    };
    std::string error;
    if (!QLStoreFileIO::CreateFolders(file_.substr(0, file_.find_last_of('/')), error)) return failed(error);
    QLStoreFileLock lock;
    if (!lock.Acquire(file_, error)) return failed(error);

    // What another process wrote meanwhile stays; this process's changes go
    // on top. A file damaged since it was read, or that cannot be read now,
    // is kept aside with a warning, as at start, and this process's values
    // take its place (a regular file only: anything else makes the write
    // fail).
    QLSettingsData merged = settings_;
    K2Vector<QLDocumentPathEntry> mergedPaths = paths_;
    std::string content, readError;
    switch (QLStoreFileIO::ReadFile(file_, content, readError)) {
        case QLStoreFileIO::ReadStatus::kRead: {
            QLSettingsData disk;
            K2Vector<QLDocumentPathEntry> diskPaths;
            std::string why;
            if (QLSettingsFormat::Parse(content, disk, diskPaths, why)) {
                merged = QLSettingsMerge::Settings(savedSettings_, settings_, disk);
                mergedPaths = QLSettingsMerge::Paths(savedPaths_, paths_, diskPaths);
            } else {
                KeepAside("it is not a valid settings file (" + why + ")", true);
            }
            break;
        }
        case QLStoreFileIO::ReadStatus::kFailed: KeepAside(readError, true); break;
        case QLStoreFileIO::ReadStatus::kMissing:
        case QLStoreFileIO::ReadStatus::kNotRegular: break;
    }
    // The passwords go to the keyring when one is in use; the file then
    // holds none.
    std::string secretProblem;
    const QLSettingsData forFile = secrets_.BeforeWrite(merged, secretProblem);
    if (!secretProblem.empty()) CAlert::WarningAlert(Literal("The Quillon passwords: " + secretProblem + "."));
    if (!QLStoreFileIO::WriteAtomically(file_, QLSettingsFormat::Format(forFile, mergedPaths), error))
        return failed(error);
    settings_ = merged;
    savedSettings_ = forFile;
    paths_ = savedPaths_ = mergedPaths;
    unsaved_ = false;
    return true;
}
