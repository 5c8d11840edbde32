// Scripts end to end: syntax, stopping on errors, -e, script files, options.
#include <fstream>

#include "QLHostTest.h"

namespace {

// One row of the table below: the arguments and standard input given to one qlhost run, the exact
// standard output and exit status expected, and a text that standard error must hold. In the rows,
// status 2 marks a bad command, argument or option, and status 1 marks a plug-in that does not
// open.
struct ScriptCase {
    const char* what;
    std::vector<std::string> args;
    const char* input;
    const char* out;
    int status;
    const char* errHas;  // a text standard error must contain; "" = must be empty
};

// Standard output is compared whole, so a stopped script shows only the lines before the failing
// one. The first row sets the word rules. Runs of blanks and tabs become one space. Quoted parts
// join the text next to them, so ab"c d"e gives "abc de". An empty "" is an empty word. Inside
// quotes, a backslash escapes only a quote or a backslash. A # outside quotes ends the line even
// inside a word, so a#b gives "a". Messages name where the line came from: "stdin:N", "-e N" or
// the script path.
const ScriptCase kCases[] = {
    {"words, quotes, escapes and comments", {},
     R"(echo plain   words	tabbed
echo "two  blanks" and "" empty
echo "a \"quoted\" word" "back\\slash" "keep \n as is" un\quoted
echo ab"c d"e
echo text # a comment
   # a line that is only a comment

echo "# not a comment"
echo a#b
)",
     R"(plain words tabbed
two  blanks and  empty
a "quoted" word back\slash keep \n as is un\quoted
abc de
text
# not a comment
a
)",
     0, ""},
    {"unknown command stops the script", {}, "echo one\nfrobnicate now\necho two\n", "one\n", 2,
     "stdin:2: unknown command \"frobnicate\""},
    {"unknown second word of a command group", {}, "xml frob x\necho two\n", "", 2, "unknown command \"xml frob\""},
    {"wrong argument count stops the script", {}, "echo one\nanswer\necho two\n", "one\n", 2,
     "stdin:2: answer: takes 1 argument, not 0"},
    {"unterminated quote", {}, "echo \"open\necho two\n", "", 2, "stdin:1: unterminated double quote"},
    {"bad keys argument", {}, "keys maybe\n", "", 2, "keys: takes on or off"},
    {"the group overview before it is shown", {}, "overview\noverview unload\noverview popup 1\necho no\n",
     "overview: not loaded\n", 2, "stdin:3: overview popup: the group overview is not loaded"},
    {"overview fail takes on or off", {}, "overview fail off\noverview fail maybe\n", "", 2,
     "stdin:2: overview fail: takes on or off"},
    {"quit ends the run", {}, "echo a\nquit\necho b\n", "a\n", 0, ""},
    {"exit ends the run", {}, "echo a\nexit\necho b\n", "a\n", 0, ""},
    {"carriage returns before line ends", {}, "echo a\r\necho \"b\"\r\n", "a\nb\n", 0, ""},
    {"empty input", {}, "", "", 0, ""},
    {"-e repeated, standard input not read", {"-e", "echo a", "-e", "echo \"b  c\""}, "echo stdin\n", "a\nb  c\n", 0,
     ""},
    {"-e stops at an unknown command", {"-e", "echo a", "-e", "nope", "-e", "echo b"}, "", "a\n", 2,
     "-e 2: unknown command \"nope\""},
    {"-e before standard input given as -", {"-e", "echo a", "-"}, "echo b\n", "a\nb\n", 0, ""},
    {"quit in -e skips the script", {"-e", "quit", "-"}, "echo b\n", "", 0, ""},
    {"unknown option", {"--bogus"}, "", "", 2, "unknown option --bogus"},
    {"option without its value", {"-e"}, "", "", 2, "option -e needs a COMMAND"},
    {"two scripts", {"a.ql", "b.ql"}, "", "", 2, "only one SCRIPT"},
    {"missing script file", {"/nonexistent/script.ql"}, "", "", 2,
     "cannot read the script /nonexistent/script.ql: No such file or directory\n"},
    {"a script that is a folder", {"/"}, "", "", 2, "qlhost: cannot read the script /: it is a folder\n"},
    {"a script under a file", {"/dev/null/script.ql"}, "", "", 2,
     "cannot read the script /dev/null/script.ql: Not a directory\n"},
    {"a usage error is one line that points to --help", {"--bogus", "-e", "echo a"}, "", "", 2,
     "qlhost: unknown option --bogus (\"qlhost --help\" lists the options)\n"},
    {"a slip names the nearest command", {"-e", "ecoh a"}, "", "", 2,
     "-e 1: unknown command \"ecoh\" (did you mean \"echo\"?)\n"},
    {"a slip in the second word", {"-e", "dialog sett a b"}, "", "", 2, "(did you mean \"dialog set\"?)"},
    {"a dropped letter", {"-e", "doc lst"}, "", "", 2, "(did you mean \"doc list\"?)"},
    {"nothing near", {"-e", "frobnicate"}, "", "", 2, "unknown command \"frobnicate\" (\"help\" lists the commands)"},
    {"plug-in that does not load", {"--plugin", "/nonexistent/libnothing.so", "-e", "echo a"}, "", "", 1,
     "the plug-in library /nonexistent/libnothing.so does not open"},
    {"abbreviated option with its value after =", {"--plug=/nonexistent/libnothing.so", "-e", "echo a"}, "", "", 1,
     "the plug-in library /nonexistent/libnothing.so does not open"},
};

// Each row starts its own qlhost process, so no state carries from one row to the next;
// SCOPED_TRACE puts the row's label on any failure.
TEST_F(QLHostTest, ScriptsRunAsTheirTableSays) {
    for (const ScriptCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const qltest::ProcessResult r = Run(c.args, c.input);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.status, c.status);
        // Testing the first character treats "" as "standard error must be empty"; any other text
        // only has to appear somewhere in it, so rows quote just the part that tells them apart.
        if (*c.errHas)
            EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err;
        else
            EXPECT_EQ(r.err, "");
    }
}

// Blank lines still count in the numbering, so "nope" on the fourth line is reported as script:4,
// and the lines before it have already printed.
TEST_F(QLHostTest, RunsAScriptFileAndNamesItsLinesInMessages) {
    const std::string script = (Temp() / "test.ql").string();
    // The temporary stream is flushed and closed at the end of this statement, before qlhost reads
    // the file.
    std::ofstream(script) << "echo first\n\necho second\nnope\necho never\n";
    const qltest::ProcessResult r = Run({script});
    EXPECT_EQ(r.out, "first\nsecond\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(script + ":4: unknown command \"nope\""), std::string::npos) << r.err;
}

TEST_F(QLHostTest, HelpListsEveryCommandWithItsArguments) {
    const qltest::ProcessResult r = RunScript("help\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // A usage counts as listed when some line starts with two spaces, the usage and then a space.
    for (const char* usage : {"answer BUTTON", "echo [TEXT...]", "exit", "help [COMMAND]", "keys on|off", "prefs",
                              "prefs set FIELD VALUE", "progress on|off", "quit", "xml tree FILE"}) {
        bool found = false;
        for (const std::string& line : qltest::Lines(r.out))
            found = found || line.starts_with(std::string("  ") + usage + " ");
        EXPECT_TRUE(found) << usage << " missing from\n" << r.out;
    }

    // Every line of the help text, wrapped descriptions included, must fit in 80 columns.
    for (const std::string& line : qltest::Lines(r.out)) EXPECT_LE(line.size(), 80u) << line;

    const qltest::ProcessResult prefs = RunScript("help prefs\n");
    size_t commands = 0;  // prefs, prefs set, prefs dialog; a long text goes on below its command
    // A bool adds 0 or 1, so this counts the lines that begin with "  prefs"; a wrapped
    // description must not start that way.
    for (const std::string& line : qltest::Lines(prefs.out)) commands += line.starts_with("  prefs");
    EXPECT_EQ(commands, 3u) << prefs.out;
    // Asking for help on an unknown command is a bad argument, with the same status 2 as other
    // script errors.
    EXPECT_EQ(RunScript("help nothing\n").status, 2);
}

TEST_F(QLHostTest, UsageOnHelpOption) {
    // --help prints the usage to standard output and ends with status 0, not with the usage-error
    // status 2.
    const qltest::ProcessResult r = Run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("usage: qlhost")) << r.out;
}

}  // namespace

namespace {

// "dialog set ROLE -" takes the text from the next line of standard input
// when that is no terminal; the end of the input is a bad argument.
TEST_F(QLHostTest, DialogSetDashReadsTheTextFromStandardInput) {
    // "from stdin" is taken as the text and is not run as a command; if it were run, the unknown
    // command would stop the script with status 2.
    const qltest::ProcessResult r = RunScript("prefs dialog\ndialog set username -\nfrom stdin\ndialog show\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("username textbox visible enabled frame=120,10,400,30 text=\"from stdin\"\n"),
              std::string::npos) << r.out;

    // Standard input ends right after the dash, so there is no line to take, and the run stops
    // with status 2.
    const qltest::ProcessResult end = RunScript("prefs dialog\ndialog set password -\n");
    EXPECT_EQ(end.status, 2);
    EXPECT_NE(end.err.find("dialog set: no text for password on standard input"), std::string::npos) << end.err;
}

}  // namespace
