// xml tree end to end: a small projects document, a malformed one, files
// that cannot be read, and the progress lines.
#include <cctype>
#include <fstream>

#include "QLHostTest.h"

namespace {

// Node numbers: projects first in document order (P2, P1, S1), then the
// top-level groups in document order (Zeta, Alpha), then Alpha's subgroup
// when Alpha is built. Status codes follow the document's statuscode order.
const char kSmallTree[] =
    "Root\n"
    "  G Alpha [id=10 node=4]\n"
    "    G Sub [id=11 node=5]\n"
    "      P S1 [id=111 node=2] status=2 pages=3-3\n"
    "    P P1 [id=101 node=1] status=1 pages=1-1\n"
    "    P P2 [id=102 node=0] status=1,2 pages=1-2,5-6\n"
    "  G Zeta [id=20 node=3]\n";

TEST_F(QLHostTest, XmlTreePrintsTheProjectsTree) {
    const qltest::ProcessResult r = RunScript("xml tree \"" + DataFile("small-projects.xml") + "\"\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kSmallTree);
    EXPECT_EQ(r.err, "");
}

// Names keep every letter in this host's UTF-8; the Mac host's Mac Roman,
// selected with `encoding`, keeps only its own.
TEST_F(QLHostTest, XmlTreeShowsNamesInThePlatformEncoding) {
    const std::filesystem::path file = Temp() / "names.xml";
    std::ofstream(file) << R"(<r><projectgroups><projectgroup id="1" name="Frühling 春 Łódź €"/></projectgroups></r>)";
    const qltest::ProcessResult r = RunScript("encoding\nxml tree " + file.string() +
                                              "\nencoding mac-roman\nxml tree " + file.string() +
                                              "\nencoding latin-1\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out,
              "encoding: utf-8\nRoot\n  G Frühling 春 Łódź € [id=1 node=0]\n"
              "encoding: mac-roman\nRoot\n  G Frühling ? ?ód? € [id=1 node=0]\n");
    EXPECT_NE(r.err.find("encoding: takes utf-8 or mac-roman"), std::string::npos) << r.err;
}

// Control characters a document holds (an XML 1.1 document may hold ESC and
// BEL) reach the terminal written out, in the tree as in the script's echo.
TEST_F(QLHostTest, ControlCharactersArePrintedWrittenOut) {
    const std::filesystem::path file = Temp() / "controls.xml";
    std::ofstream(file) << "<?xml version=\"1.1\"?><r><projectgroups>"
                           "<projectgroup id=\"1\" name=\"&#x1B;]0;owned&#x07;G\"/></projectgroups></r>";
    const qltest::ProcessResult r =
        RunScript("xml tree " + file.string() + "\necho \"a\x1b[2Jb\"\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Root\n  G \\x1b]0;owned\\x07G [id=1 node=0]\na\\x1b[2Jb\n");
}

TEST_F(QLHostTest, XmlTreeOfAMalformedDocumentPrintsItsAlertsThenTheBareRoot) {
    const qltest::ProcessResult r = RunScript("xml tree " + DataFile("malformed-projects.xml") + "\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = qltest::Lines(r.out);
    ASSERT_GE(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines.back(), "Root");
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(lines[i].starts_with("alert information: Line No = ")) << lines[i];
}

TEST_F(QLHostTest, XmlTreeOfAFileThatCannotBeReadIsABadArgument) {
    struct Case {
        std::string file;
        const char* errHas;
    };
    const Case cases[] = {
        {(Temp() / "missing.xml").string(), "xml tree: no such file: "},
        {Temp().string(), "xml tree: not a file: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const qltest::ProcessResult r = RunScript("xml tree " + c.file + "\necho after\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(std::string(c.errHas) + c.file), std::string::npos) << r.err;
    }
}

bool IsNumber(const std::string& s) {
    size_t i = s.starts_with("-") ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// "progress: [TITLE ][POSITION/MAX]" or "progress: [TITLE ][POSITION/MIN..MAX]"
bool IsProgressLine(const std::string& line) {
    if (!line.starts_with("progress: ") || !line.ends_with("]")) return false;
    const auto open = line.rfind('[');
    if (open == std::string::npos || (open != 10 && line[open - 1] != ' ')) return false;
    const std::string range = line.substr(open + 1, line.size() - open - 2);
    const auto slash = range.find('/');
    if (slash == std::string::npos || !IsNumber(range.substr(0, slash))) return false;
    std::string rest = range.substr(slash + 1);
    if (const auto dots = rest.find(".."); dots != std::string::npos) {
        if (!IsNumber(rest.substr(0, dots))) return false;
        rest = rest.substr(dots + 2);
    }
    return IsNumber(rest);
}

TEST_F(QLHostTest, ProgressBarsPrintNothingUnlessSwitchedOn) {
    const std::string tree = "xml tree " + DataFile("small-projects.xml") + "\n";
    const qltest::ProcessResult quiet = RunScript(tree);
    EXPECT_EQ(quiet.out.find("progress"), std::string::npos) << quiet.out;

    const qltest::ProcessResult r = RunScript("progress on\n" + tree + "progress off\n" + tree);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string treeLines;
    int progressLines = 0;
    bool sawLoading = false;
    for (const std::string& line : qltest::Lines(r.out)) {
        if (line.starts_with("progress")) {
            ++progressLines;
            EXPECT_TRUE(IsProgressLine(line)) << line;
            sawLoading = sawLoading || line.starts_with("progress: Loading Quillon projects... [");
        } else {
            treeLines += line + "\n";
        }
    }
    EXPECT_TRUE(sawLoading) << r.out;
    // One line per bar at most: the small document opens one bar for the
    // root, one for the projects and one per group.
    EXPECT_LE(progressLines, 5) << r.out;
    EXPECT_EQ(treeLines, std::string(kSmallTree) + kSmallTree);
}

}  // namespace
