/*
 * Helpers for a suite that runs the plug-in's QLConnection requests against one qlserver shared by
 * all its tests. The server starts once per suite with one more user, and each test checks that
 * the start worked. Each request helper builds a fresh QLConnection and passes every string as an
 * untranslatable PMString. Zeros and empty strings stand in the proxy arguments, so no request
 * goes through a proxy.
 */
#include "tests/connection/QlServerRequestsTest.h"

#include <fstream>

namespace {
// Marked not translatable, so user names, passwords and URLs go through as written.
PMString Text(const std::string& s) {
    PMString p(s);
    p.SetTranslatable(false);
    return p;
}
}  // namespace

void QlServerRequestsTest::SetUpTestSuite() {
    // The callback gets the data folder before the server starts. Appending keeps the sample
    // users. In the percent-encoding, %26, %23 and %25 stand for &, # and %, while "+" stays as
    // written, which gives kQuoterPassword.
    server_.Start({}, [](const std::filesystem::path& data) {
        // A plain (unhashed) password, percent-encoded in users.txt.
        std::ofstream(data / "users.txt", std::ios::app) << "quoter p%26ss%23w%25rd+x view,create\n";
    });
}

void QlServerRequestsTest::SetUp() {
    ConnectionTest::SetUp();
    // SetUpTestSuite cannot stop a test, so each test checks here that the shared server did
    // start.
    ASSERT_TRUE(server_.Started());
}

bool16 QlServerRequestsTest::Download(const std::string& user, const std::string& password, int16& authenticated,
                                      const std::string& url) {
    QLConnection connection;
    return connection.GetProjectsData(Text(user), Text(password), Text(url), authenticated, 0, Text(""), 0, 0,
                                      Text(""), Text(""));
}

void QlServerRequestsTest::ChangeStatus(int32 project, const std::string& pages, const std::string& status) {
    QLConnection connection;
    // A status change is always sent as designer/proof123 to the suite's server.
    connection.ChangeStatus(Text("designer"), Text("proof123"), Text(BaseUrl()), 0, Text(""), 0, 0, Text(""),
                            Text(""), project, Text(pages), Text(status));
}

int32 QlServerRequestsTest::NewProject(const std::string& user, const std::string& password, int32 group,
                                       const std::string& pages, const std::string& name) {
    QLConnection connection;
    return connection.CreateNewProject(Text(user), Text(password), Text(BaseUrl()), 0, Text(""), 0, 0, Text(""),
                                       Text(""), group, Text(pages), Text(name));
}

void QlServerRequestsTest::ArmFault(const std::string& mode, const std::string& path) {
    // Only the mode is escaped, and the path is appended as given. A status other than 200 stops
    // the test.
    const auto reply = server_->Get("/_qlserver/fault?mode=" + qltest::HttpClient::Escape(mode) + "&path=" + path);
    ASSERT_EQ(reply.status, 200) << reply.body;
}

std::string QlServerRequestsTest::LastLogLine(const std::string& path) {
    std::string last;
    // Keeps the last match. The tab before the path and the "?" after it match only requests to
    // exactly that path with a query. With no match the result is an empty string.
    for (const std::string& line : server_->LogLines())
        if (line.find("\t" + path + "?") != std::string::npos) last = line;
    return last;
}
