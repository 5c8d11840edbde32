// The settings file among hostile things: something other than a regular
// file at its place, temporary files that killed writes left behind, writes
// that fail at each step, and the merge that keeps another process's
// changes (the two-process run is in tests/qlhost/TwoInstancesTest.cpp).
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "host/sdk/AtomicFileWriter.h"
#include "store/QLSettingsFormat.h"
#include "store/QLSettingsMerge.h"
#include "tests/store/StoreFixture.h"

namespace {

using SettingsSafety = StoreFixture;

// Four kinds of entry are placed at the settings path in turn. In each case, start-up must read
// nothing and warn, a save must be refused with an error, and neither the entry nor a link's
// target may change.
TEST_F(SettingsSafety, OnlyARegularFileIsReadAndNothingElseIsFollowedOrChanged) {
    // A valid file holding a distinctive user name. If the store followed the link it would read
    // "from the target", so the empty name checked below shows it did not.
    const std::string good = QLSettingsFormat::Format([] {
        QLSettingsData d;
        d.UserName = "from the target";
        return d;
    }(), {});
    const struct {
        const char* what;
        std::function<void(const fs::path& at, const fs::path& target)> make;
    } cases[] = {
        {"FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"symbolic link to a settings file",
         [](const fs::path& at, const fs::path& target) { fs::create_symlink(target, at); }},
        {"dangling symbolic link",
         [](const fs::path& at, const fs::path& target) { fs::create_symlink(target.string() + "-gone", at); }},
        {"folder", [](const fs::path& at, const fs::path&) { fs::create_directories(at / "in-the-way"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host_.reset();
        fs::remove_all(file_.parent_path());
        fs::create_directories(file_.parent_path());
        const fs::path target = dir_ / "elsewhere" / "target";
        fs::remove_all(target.parent_path());
        WriteText(target, good);
        ::chmod(target.c_str(), 0644);
        // Puts the case's entry at the settings path itself.
        c.make(file_, target);
        alerts_.shown.clear();
        Restart();

        // Read at start: defaults and a warning, without waiting on the FIFO.
        EXPECT_EQ(Settings()->GetUserName(), PMString(""));
        ASSERT_EQ(alerts_.shown.size(), 1u);
        EXPECT_EQ(alerts_.shown[0].kind, CAlert::kWarning);
        const std::string warning = alerts_.shown[0].message.GetUTF8String();
        EXPECT_NE(warning.find("not a regular file"), std::string::npos) << warning;

        // A save is refused with an error; the thing at the path stays.
        Settings()->SetUserName("changed");
        ASSERT_EQ(alerts_.shown.size(), 2u);
        EXPECT_EQ(alerts_.shown[1].kind, CAlert::kError);
        struct stat st {};
        ASSERT_EQ(::lstat(file_.c_str(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode)) << "not replaced by a regular file";
        EXPECT_EQ(ReadText(target), good) << "the link's target is untouched";
        EXPECT_EQ(ModeOf(target), 0644u) << "the link's target keeps its mode";
        // For each case the one entry is still the thing named "settings", whether it is a FIFO, a
        // link or a folder.
        EXPECT_EQ(FilesIn(file_.parent_path()), std::vector<std::string>{"settings"}) << "nothing else left";
    }
}

// Only names of the form "settings.tmp-" plus a suffix and ".settings.saving-" plus two numbers
// are removed. A bare "settings.tmp-", other base names and a folder with a matching name are
// kept. The removal is silent and leaves the real file's value intact.
TEST_F(SettingsSafety, LeftoversOfInterruptedWritesAreRemovedAtStart) {
    host_.reset();
    fs::create_directories(file_.parent_path());
    WriteText(file_, "QuillonSettings 1\nUserName=kept\nEnd\n");
    const fs::path folder = file_.parent_path();
    for (const char* leftover : {"settings.tmp-Ab12Cd", ".settings.saving-4242-7"}) WriteText(folder / leftover, "Password=secret");
    for (const char* other : {"settings.tmp-", "notes.tmp-Ab12Cd", ".other.saving-1-1"}) WriteText(folder / other, "x");
    fs::create_directories(folder / "settings.tmp-folder");  // not a file of ours
    Restart();

    EXPECT_EQ(Settings()->GetUserName(), PMString("kept"));
    EXPECT_TRUE(alerts_.shown.empty());
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{".other.saving-1-1", "notes.tmp-Ab12Cd", "settings",
                                                         "settings.tmp-", "settings.tmp-folder"}));
}

// For each step of the replacing write, FailNth makes the first call of that step fail with the
// given errno. Disarm runs before the checks, so later saves are not affected.
TEST_F(SettingsSafety, WriteFailingAtAnyStepKeepsTheFileAndLeavesNoTemporaryFile) {
    Settings()->SetUserName("before");
    const std::string before = ReadText(file_);
    using Step = AtomicFileWriter::Step;
    const struct {
        const char* what;
        Step step;
        int errorNumber;
    } cases[] = {
        {"create", Step::kCreate, ENOSPC}, {"write", Step::kWrite, ENOSPC}, {"fsync", Step::kFlush, EIO},
        {"close", Step::kClose, EDQUOT},   {"rename", Step::kRename, EIO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        alerts_.shown.clear();
        AtomicFileWriter::FailNth(c.step, 1, c.errorNumber);
        Settings()->SetPassword("secret-" + std::string(c.what));
        AtomicFileWriter::Disarm();
        ASSERT_EQ(alerts_.shown.size(), 1u);
        EXPECT_EQ(alerts_.shown[0].kind, CAlert::kError);
        const std::string error = alerts_.shown[0].message.GetUTF8String();
        // The error includes the system text for the injected errno, but not the password being
        // saved.
        EXPECT_NE(error.find(std::strerror(c.errorNumber)), std::string::npos) << error;
        EXPECT_EQ(error.find("secret"), std::string::npos) << error;
        EXPECT_EQ(ReadText(file_), before);
        EXPECT_EQ(FilesIn(file_.parent_path()), std::vector<std::string>{"settings"});
    }
}

// Three-way merge per field against base. A field changed only on disk is taken from disk, a field
// changed here is taken from here, and when both changed it, this process's value wins.
TEST(SettingsMerge, ChangesOfThisProcessGoOnTopOfTheFile) {
    QLSettingsData base, mine, disk;
    mine.UserName = "mine";            // changed here
    disk.FTPHost = "theirs";           // changed by the other process
    disk.Password = "theirs";          // changed there ...
    mine.Password = "mine";            // ... and here: this process wins
    const QLSettingsData merged = QLSettingsMerge::Settings(base, mine, disk);
    QLSettingsData expected;
    expected.UserName = "mine";
    expected.FTPHost = "theirs";
    expected.Password = "mine";
    ExpectSameSettings(merged, expected);
}

// Paths are merged by counting copies of each entry, where path and id must both match. Removals
// made here come out of the disk list, and additions made here are appended after it. For example,
// with base {a}, mine {a,b,a,b} and disk {a,b}, the additions here are b, a, b, giving {a,b}
// followed by {b,a,b}. A removal stops when no copy is left.
TEST(SettingsMerge, SentDocumentListKeepsBothSidesAdditionsAndRemovals) {
    using List = K2Vector<QLDocumentPathEntry>;
    const QLDocumentPathEntry a{"/a.indd", 1}, b{"/b.indd", 2}, c{"/c.indd", 3}, d{"/d.indd", 4};
    const struct {
        const char* what;
        List base, mine, disk, merged;
    } cases[] = {
        {"added here and there", {a}, {a, b}, {a, c}, {a, c, b}},
        {"removed here, kept there", {a, b}, {b}, {a, b, c}, {b, c}},
        {"removed there, unchanged here", {a, b}, {a, b}, {b}, {b}},
        {"pruned here, added there", {a, b, c}, {c}, {a, b, c, d}, {c, d}},
        {"a second send of the same document", {a}, {a, a}, {a}, {a, a}},
        {"nothing on disk any more", {a}, {a, b}, {}, {b}},
        {"one of two copies removed here", {a, a, b}, {a, b}, {a, b, a, c}, {b, a, c}},
        {"more copies removed here than there are", {a, a, a}, {}, {c, a}, {c}},
        {"copies added here beyond those there", {a}, {a, b, a, b}, {a, b}, {a, b, b, a, b}},
        {"the same path for another project", {a}, {QLDocumentPathEntry{"/a.indd", 2}}, {a, d},
         {d, QLDocumentPathEntry{"/a.indd", 2}}},
    };
    for (const auto& t : cases)
        EXPECT_EQ(QLSettingsMerge::Paths(t.base, t.mine, t.disk), t.merged) << t.what;
}

}  // namespace
