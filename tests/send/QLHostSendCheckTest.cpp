// The check before sending, in qlhost sessions that send to the bundled test
// server: each thing that would go wrong shows one alert, "Go Back" keeps
// the dialog open with nothing exported or sent, "Send Anyway" sends; a
// document with nothing to list sends without a question.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/QLHostSession.h"
#include "tests/support/QlServerInstance.h"
#include "tests/support/TextFiles.h"

namespace fs = std::filesystem;

namespace {

struct CheckCase {
    const char* what;
    // Commands that leave the document to send in front (SESSION stands for
    // the session's folder).
    std::string prepare;
    const char* project;  // the project selected for the send
    const char* range;    // the range box's text; "" leaves all pages
    // The alert's lines after its opening one ("" for no alert), and the
    // widget Go Back selects.
    std::vector<std::string> listed;
    const char* selected;
    // Sent anyway, the export fails as it always did for such a range.
    bool exportFails = false;
};

const char* const kSpringCover = "Magazines/Spring Issue/Spring Cover";
const char* const kSummerCover = "Magazines/Summer Issue/Summer Cover & Contents";
const std::string kNewFlyer = "doc new Flyer.indd 2\ndoc save SESSION/Flyer.indd\n";

const CheckCase kCases[] = {
    {"a missing placed file", kNewFlyer + "doc place SESSION/gone.tif 1\ndoc save\n", kSpringCover, "",
     {"- Missing placed files (1): SESSION/gone.tif"}, "ok"},
    {"a placed file changed since it was placed",
     // The picture was placed and saved in an earlier run; it changed since.
     "doc open SESSION/Placed.indd\n", kSpringCover, "",
     {"- Placed files out of date (1): SESSION/picture.tif"}, "ok"},
    {"a range beyond the document", kNewFlyer, kSpringCover, "2-9",
     {"- The page range \"2-9\" names pages this document does not have (its pages: 1-2)."}, "rangebox", true},
    {"a document linked to another project", "doc open SESSION/Cover.indd\n", kSummerCover, "",
     {"- This document is linked to the project \"Spring Cover\", not to the selected project \"Summer Cover & "
      "Contents\"."},
     "ok"},
    {"all three together",
     "doc open SESSION/Cover.indd\ndoc place SESSION/gone.tif 1\ndoc place \"SESSION/also gone.tif\" 2\ndoc save\n",
     kSummerCover,
     "3-7",
     {"- Missing placed files (2): SESSION/gone.tif, SESSION/also gone.tif",
      "- The page range \"3-7\" names pages this document does not have (its pages: 1-4).",
      "- This document is linked to the project \"Spring Cover\", not to the selected project \"Summer Cover & "
      "Contents\"."},
     "rangebox", true},
    {"nothing to list", kNewFlyer, kSpringCover, "1-2", {}, ""},
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.what; }

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The uploads the server recorded.
size_t Uploads(const qltest::QlServerInstance& server) {
    const auto state = qltest::Lines(qltest::ReadText(server.Data() / "state.txt"));
    return static_cast<size_t>(
        std::count_if(state.begin(), state.end(), [](const std::string& l) { return l.starts_with("upload "); }));
}

class QLHostSendCheckTest : public ::testing::TestWithParam<CheckCase> {
protected:
    static void SetUpTestSuite() {
        server_ = new qltest::QlServerInstance;
        ASSERT_TRUE(server_->Start());
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    static qltest::QlServerInstance* server_;
};

qltest::QlServerInstance* QLHostSendCheckTest::server_ = nullptr;

TEST_P(QLHostSendCheckTest, ListsWhatWouldGoWrongAndGoesBackOrSends) {
    const CheckCase& c = GetParam();
    qltest::QLHostSession host("qlhost-send-check");
    host.LogIn(*server_);
    const std::string root = host.Root().string();
    fs::copy_file(fs::path(QL_SAMPLES_DIR) / "Cover.indd", host.Root() / "Cover.indd");
    // A document with a placed picture, saved; the picture changes afterwards.
    qltest::WriteText(host.Root() / "picture.tif", "first");
    const qltest::ProcessResult placed = host.Run(Replaced(
        "doc new Placed.indd 2\ndoc place SESSION/picture.tif 1\ndoc save SESSION/Placed.indd\n", "SESSION", root));
    ASSERT_EQ(placed.status, 0) << placed.err;
    qltest::WriteText(host.Root() / "picture.tif", "second, longer");

    const std::string range = *c.range ? std::string("dialog set rangebox ") + c.range + "\n" : "";
    const std::string send = "panel select \"" + std::string(c.project) + "\"\npanel upload\n" + range;
    const bool asks = !c.listed.empty();
    std::string script = "panel open\n" + Replaced(c.prepare, "SESSION", root);
    if (asks) script += send + "answer \"Go Back\"\ndialog ok\nactivity\ndialog cancel\n";
    script += send + (asks ? "answer \"Send Anyway\"\n" : "") + "dialog ok\nwait upload\n";
    const size_t before = Uploads(*server_);
    const qltest::ProcessResult r = host.Run(script);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    std::vector<std::string> alert;
    if (asks) {
        std::string text = "Sending this document now may not give the result you expect:";
        for (const std::string& line : c.listed) text += "\\n" + Replaced(line, "SESSION", root);
        alert.push_back("alert modal: " + text + "\\nSend anyway? [Send Anyway|Go Back] default=Go Back");
    }
    // What the run printed from the first OK on, the document's own
    // activity entries aside.
    std::vector<std::string> out;
    bool fromOK = false;
    for (const std::string& line : qltest::Lines(r.out)) {
        fromOK = fromOK || line.starts_with("alert modal:") || line == "dialog: closed";
        if (fromOK && !line.starts_with("<doc_") && !line.starts_with("dialog: Send to")) out.push_back(line);
    }
    std::vector<std::string> expected;
    if (asks) {
        // Go Back: the dialog stays open and nothing was exported (no PDF
        // in the activity log) before it was cancelled.
        expected = alert;
        expected.insert(expected.end(), {"answer: Go Back", std::string("dialog: refused, selected ") + c.selected,
                                         "dialog: closed"});
        expected.insert(expected.end(), alert.begin(), alert.end());
        expected.push_back("answer: Send Anyway");
    }
    if (c.exportFails) expected.push_back("alert warning: The PDF for Quillon could not be generated.");
    expected.push_back("dialog: closed");
    // The confirmation of the upload: the PDF is named after the document
    // the case opens or makes last.
    std::smatch document;
    std::string prepared = c.prepare, name;
    while (std::regex_search(prepared, document, std::regex(R"(([A-Za-z]+)\.indd)"))) {
        name = document[1];
        prepared = document.suffix();
    }
    if (!c.exportFails) expected.push_back("sent: Quillon " + name + ".pdf");
    EXPECT_EQ(out, expected) << r.out;
    // One upload arrived: the one sent anyway, or the one nothing held up;
    // none when the export failed.
    EXPECT_EQ(Uploads(*server_), before + (c.exportFails ? 0 : 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, QLHostSendCheckTest, ::testing::ValuesIn(kCases));

}  // namespace
