// The file through which other programs find a running qlhost --ui page.
#include "qlhost/ui/UiAddressFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/EnvironmentScope.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

// Masks with 07777 to keep only the permission, setuid, setgid and sticky bits and drop the
// file-type bits, so a folder with 0700 compares equal to 0700u. A failed stat is reported as a
// test failure and gives 0, because st starts zeroed.
mode_t Mode(const fs::path& p) {
    struct stat st = {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

TEST(UiAddressFileTest, LiesInTheRuntimeFolderElseTheCache) {
    // Each scope controls one variable and Set(nullptr) unsets it. The checks show the order used:
    // XDG_RUNTIME_DIR, then an absolute XDG_CACHE_HOME, then HOME plus .cache.
    qltest::EnvironmentScope runtime("XDG_RUNTIME_DIR"), cache("XDG_CACHE_HOME"), home("HOME");
    runtime.Set("/run/user/1000");
    EXPECT_EQ(UiAddressFile::DefaultPath(), "/run/user/1000/quillonui/ui-address");
    runtime.Set(nullptr);
    cache.Set("/c");
    EXPECT_EQ(UiAddressFile::DefaultPath(), "/c/quillonui/ui-address");
    cache.Set("relative");  // not absolute: ignored, as the desktop's rule for XDG folders says
    home.Set("/home/d");
    EXPECT_EQ(UiAddressFile::DefaultPath(), "/home/d/.cache/quillonui/ui-address");
    home.Set(nullptr);
    // With none of the three set there is no place for the file, and the answer is an empty path.
    EXPECT_EQ(UiAddressFile::DefaultPath(), "");
}

TEST(UiAddressFileTest, OnlyTheUserReadsItAndThePageThatWroteItRemovesIt) {
    qltest::TempDir temp("qluiaddress");
    const fs::path file = temp.Path() / "run" / "quillonui" / "ui-address";
    std::string error;
    {
        // The file goes away when this object is destroyed at the end of the block, without
        // Remove() being called.
        UiAddressFile address;
        ASSERT_TRUE(address.Write(file.string(), 41234, "00ff", error)) << error;
        // One key=value line each for the process id, the port and the token, then a url built
        // from the port and the token.
        EXPECT_EQ(qltest::ReadText(file), "pid=" + std::to_string(::getpid()) +
                                              "\nport=41234\ntoken=00ff\nurl=http://127.0.0.1:41234/?token=00ff\n");
        // Write created the missing run/quillonui folders; the file is readable only by its owner,
        // and the folder that holds it is open only to its owner.
        EXPECT_EQ(Mode(file), 0600u);
        EXPECT_EQ(Mode(file.parent_path()), 0700u);
    }
    EXPECT_FALSE(fs::exists(file));

    // A later page's file stays when an earlier page ends.
    UiAddressFile first, second;
    ASSERT_TRUE(first.Write(file.string(), 1, "aa", error)) << error;
    ASSERT_TRUE(second.Write(file.string(), 2, "bb", error)) << error;
    // The second Write replaced the file, so first's Remove leaves it in place; only the object
    // whose content is still there deletes it.
    first.Remove();
    EXPECT_NE(qltest::ReadText(file).find("token=bb"), std::string::npos);
    second.Remove();
    EXPECT_FALSE(fs::exists(file));
}

TEST(UiAddressFileTest, RefusesAFolderOthersMayWriteAndALinkInPlaceOfTheFile) {
    qltest::TempDir temp("qluiaddress");
    const fs::path open = temp.Path() / "open";
    fs::create_directories(open);
    // perms::all gives mode 0777, so others can write into the folder, and Write refuses it.
    fs::permissions(open, fs::perms::all);
    UiAddressFile address;
    std::string error;
    EXPECT_FALSE(address.Write((open / "ui-address").string(), 1, "aa", error));
    EXPECT_NE(error.find("is not a private folder of this user"), std::string::npos) << error;

    const fs::path folder = temp.Path() / "private";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all);
    // The link points at a path that does not exist. After the refused Write that path is still
    // absent, so nothing was written through the link.
    fs::create_symlink(temp.Path() / "elsewhere", folder / "ui-address");
    EXPECT_FALSE(address.Write((folder / "ui-address").string(), 1, "aa", error));
    EXPECT_FALSE(fs::exists(temp.Path() / "elsewhere"));
}

}  // namespace
