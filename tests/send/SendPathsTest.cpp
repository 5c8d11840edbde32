// The FTP address of a sent file, the percent-encoding of its parts and the
// check of a name given to a folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillonui/net/QLSendPaths.h"

namespace {

// One FtpUrl case: the folder and file name as given, and the expected URL text after the fixed
// host and port prefix.
struct FtpUrlCase {
    const char* what;
    std::string folder;
    std::string fileName;
    const char* url;  // after "ftp://files.example:2121/"
};

TEST(SendPathsTest, FtpUrlEncodesEachSegmentAndKeepsTheFolderSlashes) {
    // Each folder segment and the file name are encoded on their own, keeping "/" between segments
    // and adding ".pdf". A lone "/" gives the same URL as no folder, while other leading or
    // trailing slashes stay as empty segments.
    const FtpUrlCase cases[] = {
        {"no folder", "", "Proof", "Proof.pdf"},
        {"the root folder", "/", "Proof", "Proof.pdf"},
        {"nested folders", "jobs/spring", "Proof", "jobs/spring/Proof.pdf"},
        {"a leading slash is an empty first segment", "/jobs", "Proof", "/jobs/Proof.pdf"},
        {"a trailing slash is an empty last segment", "jobs/", "Proof", "jobs//Proof.pdf"},
        {"blank and #", "spring 25", "proof #2", "spring%2025/proof%20%232.pdf"},
        {"percent", "a%b", "50% off", "a%25b/50%25%20off.pdf"},
        {"at sign and colon", "a@b:c", "user@host:21", "a%40b%3Ac/user%40host%3A21.pdf"},
        {"a slash in the file name", "jobs", "a/b", "jobs/a%2Fb.pdf"},
        {"UTF-8 byte for byte", "Menü", "Café", "Men%C3%BC/Caf%C3%A9.pdf"},
        {"unreserved characters stay", "A-z_0.9~", "x~y", "A-z_0.9~/x~y.pdf"},
        {"query and reserved characters", "?&=+", "a;b,c", "%3F%26%3D%2B/a%3Bb%2Cc.pdf"},
        {"a NUL byte is encoded, never an end", std::string("a\0b", 3), std::string("c\0d", 3),
         "a%00b/c%00d.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto url = QLSendPaths::FtpUrl(PMString("files.example"), 2121, PMString(c.folder), PMString(c.fileName));
        // FtpUrl may return nothing; ASSERT ends the whole test before the dereference.
        ASSERT_TRUE(url);
        EXPECT_EQ(*url, std::string("ftp://files.example:2121/") + c.url);
    }
}

TEST(SendPathsTest, EscapeLeavesOnlyUnreservedBytes) {
    EXPECT_EQ(QLSendPaths::Escape(""), std::string());
    EXPECT_EQ(QLSendPaths::Escape("p@ss:w/rd #1%"), "p%40ss%3Aw%2Frd%20%231%25");
    // Bytes at or above 0x80 are encoded in uppercase hex whether or not they form valid UTF-8.
    EXPECT_EQ(QLSendPaths::Escape("\xff\x80"), "%FF%80");  // not UTF-8: still byte for byte
    // 300 ampersands must become 300 copies of "%26" (900 characters), so Escape may not cut long
    // input short.
    const std::string longText(300, '&');
    std::string encoded;
    for (size_t i = 0; i < longText.size(); ++i) encoded += "%26";
    EXPECT_EQ(QLSendPaths::Escape(longText), encoded);
}

TEST(SendPathsTest, LeavesFolderRefusesSeparatorsNulAndDotNames) {
    // A separator, a NUL byte, or a name that is exactly "." or ".." counts as leaving the folder;
    // "...", ".hidden", a backslash and non-ASCII letters do not.
    for (const std::string& name : std::vector<std::string>{"a/b", "/", std::string("a\0b", 3), ".", ".."})
        EXPECT_TRUE(QLSendPaths::LeavesFolder(PMString(name))) << name;
    for (const std::string& name : std::vector<std::string>{"Proof", "...", ".hidden", "a\\b", "Café"})
        EXPECT_FALSE(QLSendPaths::LeavesFolder(PMString(name))) << name;
}

}  // namespace
