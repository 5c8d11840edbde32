#pragma once
// A host with the store registered and its storage file in a fresh temporary
// folder; records the alerts shown.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/app/HostApplication.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/CmdUtils.h"
#include "host/sdk/InterfacePtr.h"
#include "store/QLSettingsData.h"
#include "store/QLStore.h"
#include "store/api/IQLDocumentMenuMap.h"
#include "store/api/IQLDocumentPathList.h"
#include "store/api/IQLSettings.h"
#include "tests/support/RecordingAlerts.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace fs = std::filesystem;

using RecordingAlerts = qltest::RecordingAlerts;
using qltest::ReadText;
using qltest::WriteText;

// All values of an IQLSettings, read or written through the interface.
inline QLSettingsData ReadAll(const IQLSettings& s) {
    QLSettingsData d;
#define QL_READ(Type, Name, Default, ByCommand) d.Name = s.Get##Name();
    QL_SETTINGS_FIELDS(QL_READ)
#undef QL_READ
    return d;
}
inline void WriteAll(IQLSettings& s, const QLSettingsData& d) {
#define QL_WRITE(Type, Name, Default, ByCommand) s.Set##Name(d.Name);
    QL_SETTINGS_FIELDS(QL_WRITE)
#undef QL_WRITE
}

inline std::string Shown(const PMString& s) {
    return s.ByteLength() > 200 ? "<" + std::to_string(s.ByteLength()) + " bytes>" : "\"" + s.GetUTF8String() + "\"";
}
inline std::string Shown(int32 v) { return std::to_string(v); }

// Compares field by field, naming the field that differs.
inline void ExpectSameSettings(const QLSettingsData& actual, const QLSettingsData& expected) {
#define QL_COMPARE(Type, Name, Default, ByCommand) \
    EXPECT_TRUE(actual.Name == expected.Name) << #Name << ": " << Shown(actual.Name) << " != " << Shown(expected.Name);
    QL_SETTINGS_FIELDS(QL_COMPARE)
#undef QL_COMPARE
}

// The files in the folder, but the settings file's lock file, which the
// store makes once and keeps.
inline std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != "settings.lock") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
inline mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Never the user's own configuration, even through the default.
        ::setenv("XDG_CONFIG_HOME", (dir_ / "xdg").c_str(), 1);
        file_ = dir_ / "config" / "Quillon" / "settings";
        QLStore::SetStorageFile(file_.string());
        QLStore::Register();  // before the host makes its workspace
        previousSink_ = SetAlertSink(&alerts_);
        host_ = std::make_unique<HostApplication>();
    }
    void TearDown() override {
        host_.reset();
        SetAlertSink(previousSink_);
        QLStore::SetStorageFile("");
    }

    // Quits and starts the host again: the new workspace reads the file.
    void Restart() {
        host_.reset();
        host_ = std::make_unique<HostApplication>();
    }

    InterfacePtr<IQLSettings> Settings() const {
        return InterfacePtr<IQLSettings>(host_->GetWorkspaceRef(), UseDefaultIID());
    }
    InterfacePtr<IQLDocumentPathList> PathList() const {
        return InterfacePtr<IQLDocumentPathList>(host_->GetWorkspaceRef(), UseDefaultIID());
    }
    InterfacePtr<IQLDocumentMenuMap> MenuMap() const {
        return InterfacePtr<IQLDocumentMenuMap>(host_->GetWorkspaceRef(), UseDefaultIID());
    }

    qltest::TempDir temp_{"qlstore-test"};  // removed with its read-only folders
    fs::path dir_ = temp_.Path();
    fs::path file_;
    RecordingAlerts alerts_;
    IAlertSink* previousSink_ = nullptr;
    std::unique_ptr<HostApplication> host_;
};
