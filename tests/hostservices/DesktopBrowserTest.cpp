// The desktop's URL opener: the address reaches the application registered
// for its scheme as one argument, with no shell in between, and only an
// address with a scheme is handed on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/app/DesktopBrowser.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The desktop of the test: XDG folders of its own in which a stand-in
// browser, registered for http: and https:, writes each argument it got on
// a line into a named pipe. GIO reads the XDG folders once per process, so
// they are set once for the suite, before the first address is opened.
class DesktopBrowserTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        desktop_ = std::make_unique<qltest::TempDir>("desktop-browser");
        const fs::path root = desktop_->Path();
        fs::create_directories(root / "data/applications");
        fs::create_directories(root / "config");
        const fs::path browser = root / "browser";
        std::ofstream(browser) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                               << Pipe().string() << "'\n";
        fs::permissions(browser, fs::perms::owner_all);
        std::ofstream(root / "data/applications/ql-browser.desktop")
            << "[Desktop Entry]\nType=Application\nName=Browser\nExec=" << browser.string()
            << " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n";
        std::ofstream(root / "config/mimeapps.list")
            << "[Default Applications]\nx-scheme-handler/http=ql-browser.desktop\n"
               "x-scheme-handler/https=ql-browser.desktop\n";
        ::mkfifo(Pipe().c_str(), 0600);
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (root / "none").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (root / "none").c_str(), 1);
    }
    static void TearDownTestSuite() { desktop_.reset(); }

    static fs::path Pipe() { return desktop_->Path() / "args"; }
    // What the browser wrote: read until it closes the pipe (the browser is
    // started before this is called, so the read ends).
    static std::string Args() {
        std::ifstream in(Pipe());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static inline std::unique_ptr<qltest::TempDir> desktop_;
};

TEST_F(DesktopBrowserTest, TheAddressIsOneArgumentAndNoShellRunsIt) {
    const fs::path marker = desktop_->Path() / "marker";
    const std::string url = "http://proof.example/?projectid=42;touch " + marker.string() + " $(touch " +
                            marker.string() + ") `touch " + marker.string() + "` 'q\" & | > x %u";
    std::string error;
    ASSERT_TRUE(DesktopBrowser().Open(url, error)) << error;
    EXPECT_EQ(Args(), url + "\n");
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(DesktopBrowserTest, OnlyAddressesWithASchemeAreHandedOn) {
    for (const char* url : {"--help", "-x", "", "proof.example/x", "://x", "1http://x"}) {
        std::string error;
        EXPECT_FALSE(DesktopBrowser().Open(url, error)) << url;
        EXPECT_FALSE(error.empty());
    }
    // Nothing was started for them: the next browser is the only writer.
    std::string error;
    ASSERT_TRUE(DesktopBrowser().Open("https://proof.example/", error)) << error;
    EXPECT_EQ(Args(), "https://proof.example/\n");
    EXPECT_TRUE(DesktopBrowser::HasScheme("https://x"));
    EXPECT_TRUE(DesktopBrowser::HasScheme("svn+ssh://x"));
}

TEST_F(DesktopBrowserTest, ASchemeWithoutAnApplicationIsReported) {
    std::string error;
    EXPECT_FALSE(DesktopBrowser().Open("qlnone://x", error));
    EXPECT_NE(error.find("no application opened the address"), std::string::npos) << error;
}

}  // namespace
