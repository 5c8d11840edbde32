// The judgement of the server's replies and the readers of the projects
// document's root attributes, on reply files written by the tests.
#include <cerrno>
#include <filesystem>

#include "host/sdk/AtomicFileWriter.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/xml/QLXmlDataHandling.h"
#include "tests/connection/ConnectionTest.h"
#include "tests/support/PlatformEncodingScope.h"

namespace fs = std::filesystem;
using qltest::ReadText;
using qltest::WriteText;

namespace {

// The cache written before each case. Comparing with it afterwards shows whether the cache was
// kept.
constexpr const char* kOldDocument = "<quillon authenticated=\"1\" type=\"QUILLON_UPDATE\"><old/></quillon>";

PMString Path(const fs::path& p) {
    PMString s(p.string());
    s.SetTranslatable(false);
    return s;
}

class ReplyReaderTest : public ConnectionTest {
protected:
    // Parses `xml` as a reply file; the reader is ready for its readers.
    QLXmlDataHandling& Parse(const std::string& xml) {
        // Each call rewrites reply.xml and reparses it into the one shared reader. The previous
        // document is replaced, and every caller gets the same reader back.
        WriteText(ReplyFile(), xml);
        reader_.InitializeDOMnode(ReplyFile().string());
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_FALSE(reader_.IsParseFailed()) << xml;
        return reader_;
    }
    fs::path ReplyFile() const { return Temp() / "reply.xml"; }

    QLXmlDataHandling reader_;
};

struct ProjectsReplyCase {
    const char* what;
    const char* rootAttributes;
    bool replaced;
    int16 authenticated;
    const char* cacheAfter;  // "old", "new" or "none"
    const char* alertKey;    // "" for none
};

// Only authenticated "1" with type QUILLON_UPDATE, in either case, replaces the cache. "0" or a
// value that is not a number deletes the cache and shows the credentials key. "-1" keeps the cache
// and shows the rights key. Any other value, an empty value or no attribute keeps the cache
// silently and reports 0.
const ProjectsReplyCase kProjectsReplies[] = {
    {"accepted new document", R"(authenticated="1" type="QUILLON_UPDATE")", true, 1, "new", ""},
    {"type in lower case", R"(authenticated="1" type="quillon_update")", true, 1, "new", ""},
    {"accepted without type", R"(authenticated="1")", false, 1, "old", ""},
    {"accepted, no update", R"(authenticated="1" type="QUILLON_NOUPDATE")", false, 1, "old", ""},
    {"wrong credentials", R"(authenticated="0" type="QUILLON_UPDATE")", false, 0, "none",
     "warning: 0x6c2d1kQLUIInCorrectUsrNamePwd"},
    {"not a number counts as wrong credentials", R"(authenticated="yes")", false, 0, "none",
     "warning: 0x6c2d1kQLUIInCorrectUsrNamePwd"},
    {"no rights", R"(authenticated="-1" type="QUILLON_UPDATE")", false, 0, "old",
     "warning: 0x6c2d1kQLImProperUserRights"},
    {"another number", R"(authenticated="2" type="QUILLON_UPDATE")", false, 0, "old", ""},
    {"empty authenticated", R"(authenticated="" type="QUILLON_UPDATE")", false, 0, "old", ""},
    {"no authenticated", R"(type="QUILLON_UPDATE")", false, 0, "old", ""},
};

TEST_F(ReplyReaderTest, ProjectsRepliesAreJudgedAsTheTableSays) {
    for (const ProjectsReplyCase& c : kProjectsReplies) {
        SCOPED_TRACE(c.what);
        ClearAlerts();
        // The cache is rewritten for each case, so a case that deleted it does not carry over to
        // the next.
        WriteText(ProjectsFile(), kOldDocument);
        const std::string reply = std::string("<quillon ") + c.rootAttributes + "><projects/></quillon>";
        int16 authenticated = 0;
        const bool16 replaced =
            Parse(reply).UpdateProjectsInfo(Path(ReplyFile()), Path(ProjectsFile()), authenticated);
        EXPECT_EQ(replaced != 0, c.replaced);
        EXPECT_EQ(authenticated, c.authenticated);
        const std::string cache = c.cacheAfter;
        if (cache == "none")
            EXPECT_FALSE(fs::exists(ProjectsFile()));
        else
            EXPECT_EQ(ReadText(ProjectsFile()), cache == "new" ? reply : kOldDocument);
        // Alerts are compared by key, so a case expects one key or none.
        EXPECT_EQ(AlertKeys(), *c.alertKey ? std::vector<std::string>{c.alertKey} : std::vector<std::string>{});
        // A replacement leaves no ".part" file beside the cache in any case.
        EXPECT_FALSE(fs::exists(ProjectsFile().string() + ".part"));
    }
}

TEST_F(ReplyReaderTest, AcceptedReplyBecomesTheCacheWhenThereWasNone) {
    const std::string reply = R"(<quillon authenticated="1" type="QUILLON_UPDATE"/>)";
    // The folder must exist for the first cache file to be written into it.
    fs::create_directories(PluginFolder());
    int16 authenticated = 0;
    EXPECT_TRUE(Parse(reply).UpdateProjectsInfo(Path(ReplyFile()), Path(ProjectsFile()), authenticated));
    EXPECT_EQ(ReadText(ProjectsFile()), reply);
}

// A reply that cannot be copied into place leaves the cached document as it
// was, instead of deleting it first and keeping nothing.
TEST_F(ReplyReaderTest, FailedReplacementKeepsTheCachedDocument) {
    WriteText(ProjectsFile(), kOldDocument);
    QLXmlDataHandling& reader = Parse(R"(<quillon authenticated="1" type="QUILLON_UPDATE"/>)");
    int16 authenticated = 0;
    // Fails the first write with EIO. The judgement has already read authenticated=1 by then, so
    // the value stays 1 while the call returns false.
    AtomicFileWriter::FailNth(AtomicFileWriter::Step::kWrite, 1, EIO);  // the copy cannot be written
    EXPECT_FALSE(reader.UpdateProjectsInfo(Path(ReplyFile()), Path(ProjectsFile()), authenticated));
    AtomicFileWriter::Disarm();
    EXPECT_EQ(authenticated, 1);
    EXPECT_EQ(ReadText(ProjectsFile()), kOldDocument);
    // This failure shows no alert.
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(ReplyReaderTest, ReplyFileGoneBeforeJudgementReplacesNothing) {
    WriteText(ProjectsFile(), kOldDocument);
    QLXmlDataHandling& reader = Parse(R"(<quillon authenticated="1" type="QUILLON_UPDATE"/>)");
    // The reply is parsed in memory, but the file that would become the cache is gone, so nothing
    // is copied.
    fs::remove(ReplyFile());
    int16 authenticated = 0;
    EXPECT_FALSE(reader.UpdateProjectsInfo(Path(ReplyFile()), Path(ProjectsFile()), authenticated));
    EXPECT_EQ(authenticated, 1);
    EXPECT_EQ(ReadText(ProjectsFile()), kOldDocument);
}

struct ApiReplyCase {
    const char* what;
    const char* reply;
    bool statusDone;
    int32 newProject;
    const char* alert;  // the error alert both readers show, "" for none
};

// Only the element's text counts, not its name ("answer" works too). "0" counts as done for a
// status change but is -1 for a new project. A message is shown only when the reply is refused and
// the message is not empty. An empty result ignores any message.
const ApiReplyCase kApiReplies[] = {
    {"done", "<result>1</result>", true, 1, ""},
    {"zero is no created project", "<result>0</result>", true, -1, ""},
    {"a new project's id", "<answer>302</answer>", true, 302, ""},
    {"refused with a message", R"(<result message="Unknown project &quot;7&quot;.">-1</result>)", false, -1,
     "error: Unknown project \"7\"."},
    {"message that looks like a key is shown as sent", R"(<result message="0x6c2d1kQLUIConnectionError">-1</result>)",
     false, -1, "error: 0x6c2d1kQLUIConnectionError"},
    {"a lone minus without message", "<result>-</result>", false, -1, ""},
    {"refused with an empty message", R"(<result message="">-1</result>)", false, -1, ""},
    {"negative number without message", "<result>-5</result>", false, -1, ""},
    {"empty result", "<result/>", false, -1, ""},
    {"empty result with a message", R"(<result message="ignored"/>)", false, -1, ""},
};

TEST_F(ReplyReaderTest, StatusChangeAndNewProjectRepliesAreReadAsTheTableSays) {
    for (const ApiReplyCase& c : kApiReplies) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> expected =
            *c.alert ? std::vector<std::string>{c.alert} : std::vector<std::string>{};
        ClearAlerts();
        // The same reply goes to both readers, and each must show the same alert.
        EXPECT_EQ(Parse(c.reply).ChangeStatus() != 0, c.statusDone);
        EXPECT_EQ(Alerts(), expected);
        ClearAlerts();
        EXPECT_EQ(Parse(c.reply).CreateProject(), c.newProject);
        EXPECT_EQ(Alerts(), expected);
    }
}

// A new project's id is taken only when the whole reply is a decimal number
// within int32 and above 0; anything else is the refusal path (-1, and the
// server's message when it sends one).
TEST_F(ReplyReaderTest, OnlyAWholePositiveNumberInRangeIsACreatedProject) {
    // Surrounding whitespace is allowed, as in "\n  42\n". 2147483648 is one past the int32
    // maximum and gives -1. A sign, a zero, hex digits, trailing text and an inner space are all
    // refused.
    const std::pair<const char*, int32> cases[] = {
        {"7", 7},
        {"2147483647", 2147483647},
        {"\n  42\n", 42},
        {"2147483648", -1},
        {"99999999999999999999999", -1},
        {"+7", -1},
        {"7 trailing", -1},
        {"+7 trailing", -1},
        {"0", -1},
        {"00", -1},
        {"-0", -1},
        {"0x10", -1},
        {"4 2", -1},
    };
    for (const auto& [text, id] : cases) {
        SCOPED_TRACE(text);
        ClearAlerts();
        EXPECT_EQ(Parse(std::string("<result>") + text + "</result>").CreateProject(), id);
        EXPECT_TRUE(Alerts().empty());
        // With a message, the alert appears only on refusal, that is when the id comes back as -1.
        EXPECT_EQ(Parse(std::string(R"(<result message="Refused.">)") + text + "</result>").CreateProject(), id);
        EXPECT_EQ(Alerts(), id > 0 ? std::vector<std::string>{} : std::vector<std::string>{"error: Refused."});
    }
}

// A server message of any size is shown in an alert of at most a few
// thousand characters, cut at a whole character with "…".
TEST_F(ReplyReaderTest, LongServerMessagesAreCutInTheAlert) {
    // The message is over 5 MiB, built from "Łódź ". Each copy is five characters but eight UTF-8
    // bytes, so the expected cut counts characters, not bytes.
    const size_t limit = QLXmlDataHandling::kMaxServerMessageCharacters;
    std::string huge;
    while (huge.size() < 5 * 1024 * 1024) huge += "Łódź ";
    // A message of exactly the limit is shown whole. One character more is cut to the limit with
    // "…" appended.
    const std::string exact(limit, 'x');
    const struct {
        std::string message, shown;
    } cases[] = {
        {exact, exact},
        {exact + "y", exact + "…"},
        {huge, [&] {
             std::string cut;
             for (size_t i = 0; i < limit / 5; ++i) cut += "Łódź ";
             return cut + "…";
         }()},
    };
    for (const auto& c : cases) {
        // Traced by size, because the messages are too long to print.
        SCOPED_TRACE(c.message.size());
        ClearAlerts();
        Parse(R"(<result message=")" + c.message + R"(">-1</result>)").ChangeStatus();
        Parse(R"(<result message=")" + c.message + R"(">-1</result>)").CreateProject();
        EXPECT_EQ(Alerts(), (std::vector<std::string>{"error: " + c.shown, "error: " + c.shown}));
    }
}

struct RelinkCase {
    const char* what;
    const char* replacepaths;  // nullptr: no attribute
    std::vector<std::pair<std::string, std::string>> pairs;
};

// ";" separates entries, and the first "|" splits an entry into its old and new side. Backslashes
// become slashes on the old side only. An entry without a bar serves as both sides, and an empty
// entry gives an empty pair.
const RelinkCase kRelinkCases[] = {
    {"no attribute", nullptr, {}},
    {"empty", "", {}},
    {"one pair", "/Volumes/Old|/Volumes/New", {{"/Volumes/Old", "/Volumes/New"}}},
    {"backslashes turn only on the old side", R"(C:\Jobs\A|D:\Jobs\B)", {{"C:/Jobs/A", R"(D:\Jobs\B)"}}},
    {"two pairs", "a|b;c|d", {{"a", "b"}, {"c", "d"}}},
    {"entry without bar stands for both sides", R"(X:\Shared)", {{"X:/Shared", R"(X:\Shared)"}}},
    {"trailing semicolon gives an empty pair", "a|b;", {{"a", "b"}, {"", ""}}},
    {"only the first bar separates", "a|b|c", {{"a", "b|c"}}},
    {"empty entry in the middle", "a|b;;c|d", {{"a", "b"}, {"", ""}, {"c", "d"}}},
};

TEST_F(ReplyReaderTest, RelinkPathsAreSplitAsTheTableSays) {
    for (const RelinkCase& c : kRelinkCases) {
        SCOPED_TRACE(c.what);
        std::string root = "<quillon";
        if (c.replacepaths) root += std::string(" replacepaths=\"") + c.replacepaths + "\"";
        // The pre-filled "kept" pair shows that the reader appends rather than clears. The
        // comparison skips index 0.
        QLRelinkPaths pairs{{PMString("kept"), PMString("kept")}};
        Parse(root + "/>").GetRelinkPaths(pairs);
        std::vector<std::pair<std::string, std::string>> got;
        for (size_t i = 1; i < pairs.size(); ++i)
            got.emplace_back(pairs[i].first.GetUTF8String(), pairs[i].second.GetUTF8String());
        EXPECT_EQ(got, c.pairs);
        EXPECT_EQ(pairs.front().first.GetUTF8String(), "kept");
    }
}

TEST_F(ReplyReaderTest, CreateProjectsAndFileNameOptions) {
    struct Case {
        const char* root;
        int16 allowed;
        const char* fileName;
    };
    // Only the literal "0" turns create_projects off. "1", "00" and a missing attribute all give
    // 1. A non-empty filename is appended to what the argument held, while an empty or missing one
    // leaves it.
    const Case cases[] = {
        {R"(<quillon create_projects="0" filename="$project_code$_$page_number$"/>)", 0,
         "pre$project_code$_$page_number$"},
        {R"(<quillon create_projects="1" filename=""/>)", 1, "pre"},
        {R"(<quillon create_projects="00"/>)", 1, "pre"},
        {R"(<quillon/>)", 1, "pre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        // Starting at 7 shows that every parsed case writes a value, even with no attribute.
        int16 allowed = 7;
        PMString fileName("pre");
        QLXmlDataHandling& reader = Parse(c.root);
        reader.GetCreateProjects(allowed);
        reader.GetFileNameDefination(fileName);
        EXPECT_EQ(allowed, c.allowed);
        EXPECT_EQ(fileName.GetUTF8String(), c.fileName);
    }
    // Without a parsed document the values stay.
    QLXmlDataHandling unparsed;
    // Without a parsed document the reader writes nothing, so the 7 stays.
    int16 allowed = 7;
    unparsed.GetCreateProjects(allowed);
    EXPECT_EQ(allowed, 7);
}

TEST_F(ReplyReaderTest, NonAsciiTextsPassThroughTheSystemEncoding) {
    const char* xml = R"(<quillon replacepaths="/Volumes/Café|/Volumes/Łódź;/Проекты|/项目"/>)";
    // On this host (UTF-8) every letter stays.
    QLRelinkPaths pairs;
    Parse(xml).GetRelinkPaths(pairs);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].first.GetUTF8String(), "/Volumes/Café");
    EXPECT_EQ(pairs[0].second.GetUTF8String(), "/Volumes/Łódź");
    EXPECT_EQ(pairs[1].first.GetUTF8String(), "/Проекты");
    EXPECT_EQ(pairs[1].second.GetUTF8String(), "/项目");
    // In the Mac host's Mac Roman "é" and "ó" stay; "Ł", "ź", Cyrillic and CJK become "?".
    PlatformEncodingScope mac(PlatformEncoding::Mode::kMacRoman);
    pairs.clear();
    Parse(xml).GetRelinkPaths(pairs);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].first.GetUTF8String(), "/Volumes/Café");
    EXPECT_EQ(pairs[0].second.GetUTF8String(), "/Volumes/?ód?");
    EXPECT_EQ(pairs[1].first.GetUTF8String(), "/???????");
}

// The panel's readers of one value read the cached projects document afresh
// and leave their argument alone when there is none.
TEST_F(ReplyReaderTest, PanelReadersTakeTheirValueFromTheCachedDocument) {
    // Before any cache file exists, all three readers leave their arguments as they were.
    K2Vector<StatusCodeInfo> codes;
    QLRelinkPaths pairs;
    int16 allowed = 0;
    QLPanelUtils::GetStatusCodesInfo(codes);
    QLPanelUtils::GetRelinkPaths(pairs);
    QLPanelUtils::GetCreateProjects(allowed);
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(pairs.empty());
    EXPECT_EQ(allowed, 0);

    // The cache is written directly, with no download, and the readers pick it up. Status codes
    // keep the document's order (3, then 1), and the relink pair's old side has its backslash
    // turned into a slash.
    WriteText(ProjectsFile(), R"(<quillon authenticated="1" create_projects="1" replacepaths="C:\A|/B">
      <statuscodes><statuscode id="3" name="Approved"/><statuscode id="1" name="New"/></statuscodes></quillon>)");
    QLPanelUtils::GetStatusCodesInfo(codes);
    QLPanelUtils::GetRelinkPaths(pairs);
    QLPanelUtils::GetCreateProjects(allowed);
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0].id, 3);
    EXPECT_EQ(codes[1].name.GetUTF8String(), "New");
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first.GetUTF8String(), "C:/A");
    EXPECT_EQ(allowed, 1);
    EXPECT_TRUE(Alerts().empty());
}

}  // namespace
