// prefs and prefs set end to end: field order, masking, storing through the
// settings command and directly, persistence between runs, bad arguments.
#include <algorithm>

#include "QLHostTest.h"
#include "qlhost/console/AddressMask.h"

namespace {

const std::vector<std::string> kFieldOrder = {
    "UserName",       "Password",       "ServerURL",           "SendTo",        "FolderPath",
    "IDServerPath",   "DefaultStatus",  "DefaultPreset",       "AutomaticRelink", "ChangeStatusOnOpen",
    "ChangeStatusTo", "UseProxy",       "ProxyAddress",        "ProxyPort",     "ProxyAuthentication",
    "ProxyUserName",  "ProxyPassword",  "FTPHost",             "FTPPort",       "FTPFolder",
    "FTPAuthentication", "FTPUserName", "FTPPassword",         "FTPActiveMode", "ShowStatusOnSend",
};

bool HasLine(const std::string& out, const std::string& line) {
    const auto lines = qltest::Lines(out);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(QLHostTest, PrefsPrintsEveryFieldInInterfaceOrder) {
    const qltest::ProcessResult r = RunScript("prefs\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> names;
    const auto lines = qltest::Lines(r.out);
    ASSERT_FALSE(lines.empty());
    // The last line says where the passwords are kept.
    EXPECT_TRUE(lines.back().starts_with("# passwords are kept in ")) << r.out;
    for (const std::string& line : lines) {
        if (line.starts_with("# ")) continue;
        const auto eq = line.find(" = ");
        ASSERT_NE(eq, std::string::npos) << line;
        names.push_back(line.substr(0, eq));
    }
    EXPECT_EQ(names, kFieldOrder);
    EXPECT_TRUE(HasLine(r.out, "Password = ")) << r.out;  // empty password: empty value
}

TEST_F(QLHostTest, PrefsSetStoresEveryKindOfFieldForTheNextRun) {
    // Direct fields around command-stored ones: the settings command must not
    // undo a direct field, nor the other way round.
    const qltest::ProcessResult set = RunScript(
        "prefs set FTPPort 2121\n"
        "prefs set UserName \"Jane Doe\"\n"
        "prefs set SendTo \"FTP Server\"\n"
        "prefs set FTPHost ftp.example.com\n"
        "prefs set FTPFolder \"\"\n"
        "prefs set AutomaticRelink true\n"
        "prefs set UseProxy 1\n"
        "prefs set ShowStatusOnSend false\n"
        "prefs set ProxyAddress proxy.example.com\n"
        "prefs set ProxyPort 3128\n"
        "prefs set ProxyAuthentication 1\n"
        "prefs set FTPActiveMode true\n"
        "prefs set ServerURL http://quillon.example.com/\n");
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, "");

    const qltest::ProcessResult r = RunScript("prefs\n");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* line :
         {"UserName = Jane Doe", "ServerURL = http://quillon.example.com/", "SendTo = FTP Server",
          "AutomaticRelink = 1", "UseProxy = 1", "ProxyAddress = proxy.example.com", "ProxyPort = 3128",
          "ProxyAuthentication = 1", "FTPHost = ftp.example.com", "FTPPort = 2121", "FTPFolder = ",
          "FTPActiveMode = 1", "ShowStatusOnSend = 0"})
        EXPECT_TRUE(HasLine(r.out, line)) << line << " missing from\n" << r.out;

    // Setting back to the other boolean spelling and value.
    ASSERT_EQ(RunScript("prefs set AutomaticRelink 0\nprefs set FTPActiveMode false\n").status, 0);
    const qltest::ProcessResult back = RunScript("prefs\n");
    EXPECT_TRUE(HasLine(back.out, "AutomaticRelink = 0")) << back.out;
    EXPECT_TRUE(HasLine(back.out, "FTPActiveMode = 0")) << back.out;
    EXPECT_TRUE(HasLine(back.out, "FTPPort = 2121")) << back.out;
}

TEST_F(QLHostTest, PasswordsAreMaskedAndNeverPrinted) {
    const qltest::ProcessResult set = RunScript(
        "prefs set Password secret\n"
        "prefs set ProxyPassword \"secret two\"\n"
        "prefs set FTPPassword secret3\n"
        "prefs\n");
    ASSERT_EQ(set.status, 0) << set.err;
    const qltest::ProcessResult again = RunScript("prefs\n");
    for (const qltest::ProcessResult* r : {&set, &again}) {
        EXPECT_TRUE(HasLine(r->out, "Password = ********")) << r->out;
        EXPECT_TRUE(HasLine(r->out, "ProxyPassword = ********")) << r->out;
        EXPECT_TRUE(HasLine(r->out, "FTPPassword = ********")) << r->out;
        EXPECT_EQ(r->out.find("secret"), std::string::npos) << r->out;
        EXPECT_EQ(r->err.find("secret"), std::string::npos) << r->err;
    }

    const qltest::ProcessResult cleared = RunScript("prefs set Password \"\"\nprefs\n");
    EXPECT_TRUE(HasLine(cleared.out, "Password = ")) << cleared.out;
}

// A password written into an address is masked wherever qlhost prints the
// address (prefs, overview, open url).
TEST(AddressMask, PasswordsInAddressesAreMasked) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://proof.example", "http://proof.example"},
        {"http://jane:secret@proof.example/x", "http://jane:********@proof.example/x"},
        {"https://jane:s:e@c@proof.example:8080", "https://jane:********@proof.example:8080"},
        {"http://jane@proof.example", "http://jane@proof.example"},
        {"http://jane:@proof.example", "http://jane:@proof.example"},
        {"http://proof.example:8080/a@b", "http://proof.example:8080/a@b"},
        {"jane:secret@proxy.example:3128", "jane:********@proxy.example:3128"},
        {"http://h/a.asp?username=j&password=pw&x=1", "http://h/a.asp?username=j&password=********&x=1"},
        {"http://j:pw@h/a.asp?password=pw", "http://j:********@h/a.asp?password=********"},
        {"http://h/?mypassword=pw", "http://h/?mypassword=pw"},
    };
    for (const auto& [address, shown] : cases) EXPECT_EQ(MaskAddressPasswords(address), shown) << address;
}

TEST_F(QLHostTest, APasswordInTheServerAddressIsNotPrinted) {
    const qltest::ProcessResult r =
        RunScript("prefs set ServerURL http://jane:secret@proof.example/\nprefs set ProxyAddress u:pw2@proxy\nprefs\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(HasLine(r.out, "ServerURL = http://jane:********@proof.example/")) << r.out;
    EXPECT_TRUE(HasLine(r.out, "ProxyAddress = u:********@proxy")) << r.out;
    EXPECT_EQ(r.out.find("secret"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("pw2"), std::string::npos) << r.out;
}

TEST_F(QLHostTest, PrefsSetRejectsBadFieldsAndValuesAndKeepsTheStoredValue) {
    ASSERT_EQ(RunScript("prefs set FTPPort 2121\nprefs set UseProxy 1\n").status, 0);
    struct Case {
        const char* line;
        const char* errHas;
    };
    const Case cases[] = {
        {"prefs set FTPPort abc", "FTPPort takes a port number from 0 to 65535"},
        {"prefs set FTPPort 65536", "FTPPort takes a port number"},
        {"prefs set FTPPort 21.5", "FTPPort takes a port number"},
        {"prefs set ProxyPort -1", "ProxyPort takes a port number"},
        {"prefs set FTPPort \"\"", "FTPPort takes a port number"},
        {"prefs set UseProxy yes", "UseProxy takes 0, 1, true or false"},
        {"prefs set UseProxy TRUE", "UseProxy takes 0, 1, true or false"},
        {"prefs set username x", "unknown field \"username\""},
        {"prefs set Nope 1", "unknown field \"Nope\""},
        {"prefs set Password", "prefs set: takes 2 arguments, not 1"},
        {"prefs set Password a b", "prefs set: takes 2 arguments, not 3"},
        {"prefs all", "prefs: takes 0 arguments, not 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const qltest::ProcessResult r = RunScript(std::string(c.line) + "\necho after\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(std::string("stdin:1: ") + "prefs"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err;
    }
    const qltest::ProcessResult r = RunScript("prefs\n");
    EXPECT_TRUE(HasLine(r.out, "FTPPort = 2121")) << r.out;
    EXPECT_TRUE(HasLine(r.out, "UseProxy = 1")) << r.out;
}

TEST_F(QLHostTest, ConfigDirHoldsTheSettings) {
    ASSERT_EQ(RunScript("prefs set UserName jane\n").status, 0);
    EXPECT_TRUE(std::filesystem::exists(Temp() / "config" / "settings"));
    EXPECT_FALSE(std::filesystem::exists(Temp() / "xdg-config" / "Quillon"));
}

}  // namespace
