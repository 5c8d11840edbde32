// The server as a program: state kept across a restart, HTTPS, bad data.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/QlServerInstance.h"
#include "tests/qlserver/XmlReply.h"
#include "tests/support/TestCertificate.h"

namespace {

namespace fs = std::filesystem;

// Runs its own server rather than the suite's, because the test restarts it.
TEST(ServerLifeTest, RecordedStateSurvivesARestart) {
    qltest::QlServerInstance server;
    ASSERT_TRUE(server.Start());
    const std::string login = qltest::QlServerInstance::Login("designer", "proof123");
    // Texts that the state file has to escape: blanks at the ends, "|", "%", "#".
    const auto created = server.Get("/indd_api.asp?" + login + "&action=NewProject&ProjectGroupID=5&PageNumbers=1-16" +
                                    "&ProjectName=" + qltest::HttpClient::Escape(" Kept | 50% #1 "));
    // NewProject answers with the new id as the root text; an id above 0 shows the project was
    // made.
    const std::string id = XmlReply::RootText(created.body);
    ASSERT_GT(std::stoi(id), 0) << created.body;
    // ChangeStatus answers "1"; status 3 on pages 1-16 is what the project page must still list
    // after the restart.
    ASSERT_EQ(XmlReply::RootText(server
                                     .Get("/indd_api.asp?" + login + "&action=ChangeStatus&ProjectID=" + id +
                                          "&PageNumbers=1-16&StatusID=3")
                                     .body),
              "1");
    // The file is written in the test's folder, outside the data folder; "%PDF-1.4 kept" is 13
    // bytes, the size the project page must list.
    const fs::path pdf = server.Root() / "kept.pdf";
    std::ofstream(pdf) << "%PDF-1.4 kept";
    qltest::HttpClient::FilePart part;
    part.file = pdf;
    // item_numbers is escaped because of its blank and "#", which the state file must also keep.
    ASSERT_EQ(server
                  .Post("/indd_filetransfer.asp?" + login + "&project_id=" + id +
                            "&status_id=3&item_numbers=" + qltest::HttpClient::Escape("1-16 #2"),
                        part)
                  .status,
              200);
    // Downloading with getupdate=1 before the restart records this user's copy and keeps the
    // document for comparison.
    const auto before = server.Get("/indd_xml.asp?" + login + "&getupdate=1");

    ASSERT_TRUE(server.Restart());
    // Without getupdate the reply says "no update" only if the user's last download was kept
    // across the restart.
    EXPECT_EQ(XmlReply::RootAttribute(server.Get("/indd_xml.asp?" + login).body, "type"), "QUILLON_NOUPDATE")
        << "the user's last download is remembered";
    // The whole document must come back byte for byte, so no group, project, status or name may
    // change in the state file.
    EXPECT_EQ(server.Get("/indd_xml.asp?" + login + "&getupdate=1").body, before.body);
    const auto page = server.Get("/?projectid=" + id);
    EXPECT_NE(page.body.find("<td>1-16</td><td>Corrections</td><td>designer</td>"), std::string::npos) << page.body;
    EXPECT_NE(page.body.find("<td>kept.pdf</td><td>13</td><td>3</td><td>1-16 #2</td>"), std::string::npos) << page.body;
    // The name keeps its leading and trailing blanks and its "|", "%" and "#".
    EXPECT_NE(page.body.find("<h1> Kept | 50% #1 </h1>"), std::string::npos);
    // The uploaded file stays below data/uploads/<project id>.
    EXPECT_TRUE(fs::exists(server.Data() / "uploads" / id / "kept.pdf"));
}

TEST(ServerLifeTest, ServesHttpsWithTheGivenCertificate) {
    qltest::TempDir certificates("qlserver-tls");
    const auto cert = certificates.Path() / "cert.pem";
    const auto key = certificates.Path() / "key.pem";
    std::string error;
    ASSERT_TRUE(qltest::TestCertificate::Write(cert, key, error)) << error;
    qltest::QlServerInstance server({"--tls", cert.string(), key.string()});
    server.TrustCertificate(cert.string());
    ASSERT_TRUE(server.Start());
    // rfind with position 0 is a prefix test: the base URL must start with the HTTPS scheme and
    // the loopback address.
    EXPECT_EQ(server.Process().BaseUrl().rfind("https://127.0.0.1:", 0), 0u) << server.Process().BaseUrl();
    const auto reply = server.Get("/indd_xml.asp?" + qltest::QlServerInstance::Login("designer", "proof123"));
    EXPECT_EQ(XmlReply::RootAttribute(reply.body, "authenticated"), "1");
    // Without trusting the certificate a client refuses the server.
    EXPECT_EQ(qltest::HttpClient().Get(server.Url("/_qlserver")).code, CURLE_PEER_FAILED_VERIFICATION);
}

// Each case adds one bad line to a fresh copy of the sample data; the start must fail instead of
// running on half-read data.
TEST(ServerLifeTest, BadDataFolderStopsTheStartWithAMessage) {
    struct Case {
        const char* what;
        const char* file;
        const char* line;
    };
    const Case cases[] = {
        {"unknown keyword", "data.txt", "colour 1 2 3\n"},
        {"parent listed below its group", "data.txt", "group 50 51 nested Orphan\n"},
        {"duplicate project id", "data.txt", "project 101 2 1 1-4 Again\n"},
        {"bad escape", "data.txt", "project 900 2 1 1-4 Bad %zz name\n"},
        {"unknown right", "users.txt", "guest guest123 admin\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qltest::QlServerInstance server({},
                                [&](const fs::path& data) { std::ofstream(data / c.file, std::ios::app) << c.line; });
        EXPECT_FALSE(server.Start());
        // Stop must report 1 for each refused start.
        EXPECT_EQ(server.Process().Stop(), 1);
    }
}

}  // namespace
