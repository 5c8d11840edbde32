// The desktop's URL opener: the address reaches the opener program as one
// argument, with no shell in between, and only an address with a scheme.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/app/DesktopBrowser.h"

namespace fs = std::filesystem;

namespace {

// A folder of the test's own, removed at the end.
class TempFolder {
public:
    TempFolder() {
        std::string name = (fs::temp_directory_path() / "desktop-browser-XXXXXX").string();
        if (::mkdtemp(name.data())) path_ = name;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

class DesktopBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp_.Path().empty());
        // A stand-in opener that writes each argument it got on a line.
        opener_ = temp_.Path() / "opener";
        std::ofstream(opener_) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                               << (temp_.Path() / "args").string() << "'\n";
        fs::permissions(opener_, fs::perms::owner_all);
    }
    std::string Args() const {
        std::ifstream in(temp_.Path() / "args");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempFolder temp_;
    fs::path opener_;
};

TEST_F(DesktopBrowserTest, TheAddressIsOneArgumentAndNoShellRunsIt) {
    const fs::path marker = temp_.Path() / "marker";
    const std::string url = "http://proof.example/?projectid=42;touch " + marker.string() + " $(touch " +
                            marker.string() + ") `touch " + marker.string() + "` 'q\" & | > x";
    std::string error;
    ASSERT_TRUE(DesktopBrowser(opener_.string()).Open(url, error, true)) << error;
    EXPECT_EQ(Args(), url + "\n");
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(DesktopBrowserTest, OnlyAddressesWithASchemeAreHandedOn) {
    for (const char* url : {"--help", "-x", "", "proof.example/x", "://x", "1http://x"}) {
        std::string error;
        EXPECT_FALSE(DesktopBrowser(opener_.string()).Open(url, error, true)) << url;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(fs::exists(temp_.Path() / "args"));
    EXPECT_TRUE(DesktopBrowser::HasScheme("https://x"));
    EXPECT_TRUE(DesktopBrowser::HasScheme("svn+ssh://x"));
}

TEST_F(DesktopBrowserTest, AMissingOpenerIsReported) {
    std::string error;
    EXPECT_FALSE(DesktopBrowser((temp_.Path() / "none").string()).Open("http://x", error));
    EXPECT_NE(error.find("cannot start"), std::string::npos);
}

}  // namespace
