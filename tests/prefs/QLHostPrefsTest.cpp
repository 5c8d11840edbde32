// The Preferences dialog worked from a qlhost session against a real
// qlserver: prefs dialog, the dialog commands, password masking and the
// folder chooser's answers.
#include <gtest/gtest.h>

#include "tests/support/QLHostSession.h"
#include "tests/support/QlServerInstance.h"

// Drives qlhost with a script against a running server. It sets the URL, opens the dialog, has a
// wrong password refused with username selected, then supplies the right password and the Folder
// target. Each choose line queues the answer for the next folder chooser: first a cancel, then
// "sent", which comes back as an absolute path under the current directory. The script then lists
// the dialog, presses OK and prints the prefs.
TEST(QLHostPrefs, ASessionSetsItsLoginAndFolderThroughThePreferencesDialog) {
    qltest::QlServerInstance server;
    ASSERT_TRUE(server.Start());
    qltest::QLHostSession host("qlhost-prefs");
    host.AddOptions({"--password-store", "file"});
    const std::string script =
        "prefs set ServerURL " + server.Url("") + "\n"
        "prefs dialog\n"
        "dialog set username designer\n"
        "dialog set password wrong\n"
        "dialog ok\n"
        "dialog set password proof123\n"
        "dialog choose sendto Folder\n"
        "choose cancel\n"
        "dialog press browse\n"
        "choose sent\n"
        "dialog press browse\n"
        "dialog show\n"
        "dialog ok\n"
        "prefs\n";
    const qltest::ProcessResult r = host.Run(script);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_EQ(r.err, "");
    const auto has = [&](const std::string& text) { return r.out.find(text) != std::string::npos; };
    EXPECT_TRUE(has("dialog: Preferences\n")) << r.out;
    EXPECT_TRUE(has("dialog: refused, selected username\n")) << r.out;
    EXPECT_TRUE(has("choose folder: Choose the folder to send to\nchosen: cancel\n")) << r.out;
    EXPECT_TRUE(has("chosen: " + (std::filesystem::current_path() / "sent").string() + "\n")) << r.out;
    EXPECT_TRUE(has("password passwordbox visible enabled")) << r.out;
    EXPECT_TRUE(has("text=\"********\"")) << r.out;
    // Neither the dialog listing nor the prefs listing may show the password.
    EXPECT_FALSE(has("proof123")) << r.out;
    EXPECT_TRUE(has("dialog: closed\n")) << r.out;
    EXPECT_TRUE(has("UserName = designer\n")) << r.out;
    EXPECT_TRUE(has("Password = ********\n")) << r.out;
    EXPECT_TRUE(has("SendTo = Folder\n")) << r.out;
    EXPECT_TRUE(has("FolderPath = " + (std::filesystem::current_path() / "sent").string() + "\n")) << r.out;
    // The --password-store file option added to the session puts passwords in the settings file,
    // and the prefs listing states this.
    EXPECT_TRUE(has("# passwords are kept in the settings file (keyring not in use)\n"))
        << r.out;
}
