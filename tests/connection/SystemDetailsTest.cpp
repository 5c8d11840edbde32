// The client system details sent as header lines, and the plug-in folder and
// path functions.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "host/app/HostApplication.h"
#include "host/sdk/SystemUtils.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/plugin/QLUIStartUpShutDownProvider.h"
#include "tests/connection/ConnectionTest.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/PlatformEncodingScope.h"

namespace fs = std::filesystem;

namespace {

// One gibibyte in bytes, 1024 cubed; the memory cases below are built from it so the expected "N
// GB" texts can be read off directly.
constexpr uint64_t kGiB = 1073741824;

// One set of system facts with the five texts expected from them; the screen text is left out
// because the code always gives the same fallback for it.
struct DetailsCase {
    const char* what;
    // Fields in order are the machine model, the user's full name, the workstation name, the
    // memory size in bytes and the processor count, as the first case shows.
    QLPanelUtils::SystemFacts facts;
    const char* os;
    const char* user;
    const char* workstation;
    const char* processor;
    const char* memory;
};

// Memory is reported in whole gigabytes rounded down: 6.5 GiB gives "6 GB", one byte short of a
// GiB gives "0 GB", and exactly 8 GiB gives "8 GB". A missing value or an empty string gets its
// own fallback text. The processor name and speed are never known, so those parts are fixed.
const DetailsCase kDetails[] = {
    {"every fact known",
     {"MacBookPro18,3", "Jane Designer", "studio-7", 6 * kGiB + kGiB / 2, 8},
     "MacBookPro18,3", "Jane Designer", "studio-7",
     "Unable to determine the processor name, No. of Processors = 8, Speed = speed can't be detected", "6 GB"},
    {"nothing known",
     {std::nullopt, "", "", std::nullopt, std::nullopt},
     "Unknown Mac Operating System", "UserName can't be identified", "WorkStation can't be identified",
     "Unable to determine the processor name, No. of Processors = Unable to get processor count, Speed = speed "
     "can't be detected",
     "Unable to get the RAM size"},
    {"less than a gigabyte", {"Box", "A", "b", kGiB - 1, 1}, "Box", "A", "b",
     "Unable to determine the processor name, No. of Processors = 1, Speed = speed can't be detected", "0 GB"},
    {"exactly eight gigabytes", {"Box", "A", "b", 8 * kGiB, 64}, "Box", "A", "b",
     "Unable to determine the processor name, No. of Processors = 64, Speed = speed can't be detected", "8 GB"},
};

TEST(SystemDetailsTest, TextsFollowTheFactsAndTheirFallBacks) {
    for (const DetailsCase& c : kDetails) {
        SCOPED_TRACE(c.what);
        // Each output starts as "<" so the checks below can prove the functions append to the
        // argument rather than replace it.
        PMString os("<"), user("<"), workstation("<"), processor("<"), memory("<"), screen("<");
        QLPanelUtils::GetSystemOSInfo(os, c.facts);
        QLPanelUtils::GetSystemDetails(c.facts, user, workstation, processor, memory, screen);
        // Each text is appended to what the argument held.
        EXPECT_EQ(os.GetUTF8String(), std::string("<") + c.os);
        EXPECT_EQ(user.GetUTF8String(), std::string("<") + c.user);
        EXPECT_EQ(workstation.GetUTF8String(), std::string("<") + c.workstation);
        EXPECT_EQ(processor.GetUTF8String(), std::string("<") + c.processor);
        EXPECT_EQ(memory.GetUTF8String(), std::string("<") + c.memory);
        EXPECT_EQ(screen.GetUTF8String(), "<Not able to detect the screen resolution");
    }
}

// Each control character, including CR, LF, tab and DEL, becomes one space. "\r\n" therefore turns
// into two spaces, and the injected text stays on the same header line.
TEST(SystemDetailsTest, HeaderLinesKeepOneLineWhateverTheTextHolds) {
    using P = QLUIStartUpShutDownProvider;
    // A full name or host name with line ends would start a header of its own.
    EXPECT_EQ(P::HeaderLine("UserName: ", PMString("Eve\r\nX-Injected: 1\tz\x7f")),
              "UserName: Eve  X-Injected: 1 z ");
    // Long texts are kept whole; texts go out in the system encoding.
    const std::string longName(1000, 'n');
    // A 1000-character value comes back whole, so there is no length cap on a header value.
    EXPECT_EQ(P::HeaderLine("WorkStation: ", PMString(longName)), "WorkStation: " + longName);
    EXPECT_EQ(P::HeaderLine("UserName: ", PMString("Zoë Łódź")), "UserName: Zoë Łódź");
    PlatformEncodingScope mac(PlatformEncoding::Mode::kMacRoman);
    // With Mac Roman as the system encoding, letters that have a Mac Roman form are converted, and
    // the letters that have none become "?".
    EXPECT_EQ(P::HeaderLine("UserName: ", PMString("Zoë Łódź")), "UserName: Zo\x91 ?\x97" "d?");
}

TEST(SystemDetailsTest, StartUpComposesTheEightLines) {
    HostApplication host;  // its application object reports the host's version
    // Fills the eight global header strings from the live system, so only the machine-independent
    // lines can be compared exactly.
    QLUIStartUpShutDownProvider::UpdateSystemInfo();
    EXPECT_EQ(g_IDVersion, std::string("InDesignVersion: ") + HostApplication::GetVersionString());
    EXPECT_EQ(g_ScrnResolution, "ScreenResolution: Not able to detect the screen resolution");
    EXPECT_EQ(g_CSType, "CSType: CS5");
    // The five machine-dependent lines are checked by prefix and shape; the three lines above are
    // checked exactly, which makes eight.
    const std::pair<const std::string*, const char*> lines[] = {
        {&g_OSInfo, "OS: "},         {&g_UserName, "UserName: "}, {&g_WorkStation, "WorkStation: "},
        {&g_CPUDetails, "CPUDetails: Unable to determine the processor name, No. of Processors = "},
        {&g_RAMInfo, "RAM: "},
    };
    for (const auto& [line, prefix] : lines) {
        SCOPED_TRACE(prefix);
        // rfind with position 0 only matches at the start, so a result of 0 means the line begins
        // with the prefix.
        EXPECT_EQ(line->rfind(prefix, 0), 0u) << *line;
        EXPECT_GT(line->size(), std::string(prefix).size());
        // No byte below 0x20 may appear, so no value can split the header line. Bytes of 0x80 and
        // above are still allowed.
        for (unsigned char c : *line) EXPECT_GE(c, 0x20) << *line;
    }
    EXPECT_TRUE(g_RAMInfo.ends_with(" GB")) << g_RAMInfo;
    // The processor count must be the online count reported by sysconf, framed by "= " and "," in
    // the CPU text.
    EXPECT_NE(g_CPUDetails.find("= " + std::to_string(::sysconf(_SC_NPROCESSORS_ONLN)) + ","), std::string::npos);
}

// Restores an environment variable when it goes.
using EnvScope = qltest::EnvironmentScope;

// Both variables are restored when the scopes end, so the cases below can set and unset them
// freely.
TEST(PluginFolderTest, ApplicationSupportFolderFollowsTheDataHome) {
    EnvScope data("XDG_DATA_HOME"), home("HOME");
    data.Set("/srv/data/");
    home.Set("/home/jane");
    // An absolute XDG_DATA_HOME is used as given, minus its trailing slash.
    EXPECT_EQ(SystemUtils::GetUserApplicationSupportFolder(), "/srv/data");
    data.Set("relative/data");  // not absolute: ignored
    EXPECT_EQ(SystemUtils::GetUserApplicationSupportFolder(), "/home/jane/.local/share");
    data.Set(nullptr);
    home.Set(nullptr);  // the password database's home
    // With both variables unset, the home folder comes from the password database, so the result
    // is still absolute and ends in "/.local/share".
    const std::string fromDatabase = SystemUtils::GetUserApplicationSupportFolder();
    EXPECT_EQ(fromDatabase.front(), '/');
    EXPECT_TRUE(fromDatabase.ends_with("/.local/share")) << fromDatabase;
}

class PathFunctionsTest : public ConnectionTest {};

// The fixture starts without a plug-in folder; asking for its path creates it as a directory.
TEST_F(PathFunctionsTest, PluginFolderIsMadeWhenMissing) {
    ASSERT_FALSE(fs::exists(PluginFolder()));
    const PMString folder = QLPanelUtils::GetQuillonFolderPath();
    EXPECT_EQ(folder.GetUTF8String(), PluginFolder().string());
    EXPECT_FALSE(folder.IsTranslatable());
    EXPECT_TRUE(fs::is_directory(PluginFolder()));

    PMString projects;
    // The projects file path is filled in even when the file is missing; the return value only
    // says whether the file exists.
    EXPECT_FALSE(QLPanelUtils::GetQLProjectsFilePath(projects));
    EXPECT_EQ(projects.GetUTF8String(), ProjectsFile().string());
    qltest::WriteText(ProjectsFile(), "<quillon/>");
    EXPECT_TRUE(QLPanelUtils::GetQLProjectsFilePath(projects));
}

TEST_F(PathFunctionsTest, PathFormsAreCopiedWholeAndRefuseMissingArguments) {
    // This path is about 5010 characters long and must come back unchanged from both forms. Each
    // output replaces what the string held before.
    const std::string longPath = "/" + std::string(5000, 'p') + "/file.xml";
    std::string out = "unchanged";
    EXPECT_TRUE(QLPanelUtils::GetAsMacPath(longPath.c_str(), &out));
    EXPECT_EQ(out, longPath);
    out.clear();
    EXPECT_TRUE(QLPanelUtils::GetAsUnixPath(longPath.c_str(), &out));
    EXPECT_EQ(out, longPath);
    out = "unchanged";
    // A null input or output pointer returns false and leaves the output untouched.
    EXPECT_FALSE(QLPanelUtils::GetAsMacPath(nullptr, &out));
    EXPECT_FALSE(QLPanelUtils::GetAsUnixPath(nullptr, &out));
    EXPECT_EQ(out, "unchanged");
    EXPECT_FALSE(QLPanelUtils::GetAsMacPath("/a", nullptr));
    EXPECT_FALSE(QLPanelUtils::GetAsUnixPath("/a", nullptr));
}

}  // namespace
