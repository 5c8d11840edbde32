// The projects document: who gets what, and when a reply carries a new document.
#include <gtest/gtest.h>

#include "tests/qlserver/QlServerSuite.h"
#include "tests/qlserver/XmlReply.h"

namespace {

// Fixture helpers that build requests to the projects document and the API for the shared suite
// server.
class ProjectsDocumentTest : public QlServerSuite {
protected:
    // Builds the projects request for any user; extra is appended as given, which is how a test
    // adds a qlfault.
    static qltest::HttpReply Download(const std::string& user, const std::string& password, bool getUpdate,
                                      const std::string& extra = {}) {
        return Server().Get("/indd_xml.asp?" + qltest::QlServerInstance::Login(user, password) +
                            (getUpdate ? "&getupdate=1" : "") + extra);
    }
    static std::string TypeOf(const qltest::HttpReply& reply) {
        // A missing type attribute yields "(none)", so a failed comparison prints a readable value
        // instead of an empty optional.
        return XmlReply::RootAttribute(reply.body, "type").value_or("(none)");
    }
    // Always creates as the designer, in group 3 with pages 1-2; the name is escaped so blanks and
    // reserved characters reach the server intact. The project stays in the shared data for later
    // tests.
    static qltest::HttpReply CreateProject(const std::string& name) {
        return Server().Get(
            "/indd_api.asp?" + qltest::QlServerInstance::Login("designer", "proof123") +
            "&action=NewProject&ProjectGroupID=3&PageNumbers=1-2&ProjectName=" + qltest::HttpClient::Escape(name));
    }
};

TEST_F(ProjectsDocumentTest, AuthenticatedTellsCredentialsAndRightsApart) {
    struct Case {
        const char* what;
        std::string user;
        std::string password;
        const char* authenticated;
        const char* createProjects;  // nullptr: the reply carries no document
    };
    // authenticated is "1" for valid credentials with rights, "-1" for valid credentials without
    // any right, and "0" for a wrong password, an unknown user or no credentials; only "1" brings
    // a document.
    const Case cases[] = {
        {"all rights", "designer", "proof123", "1", "1"},
        {"may view, may not create", "viewer", "view123", "1", "0"},
        {"no rights", "norights", "none123", "-1", nullptr},
        {"wrong password", "designer", "proof124", "0", nullptr},
        {"unknown user", "nobody", "proof123", "0", nullptr},
        {"no credentials", "", "", "0", nullptr},
        {"reserved characters in the password", "quoter", kQuoterPassword, "1", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reply = Download(c.user, c.password, true);
        // Every case, a failed login included, gets status 200 and XML; the verdict lies in the
        // authenticated attribute, not in the status.
        ASSERT_EQ(reply.status, 200);
        EXPECT_EQ(reply.contentType, "text/xml; charset=UTF-8");
        EXPECT_EQ(XmlReply::RootAttribute(reply.body, "authenticated"), c.authenticated);
        if (c.createProjects) {
            EXPECT_EQ(XmlReply::RootAttribute(reply.body, "create_projects"), c.createProjects);
            EXPECT_NE(reply.body.find("<project "), std::string::npos);
        } else {
            // Searching for "<project" without a blank also catches "<projects>" and
            // "<projectgroup", so any part of a document fails here.
            EXPECT_EQ(reply.body.find("<project"), std::string::npos) << reply.body;
        }
    }
}

TEST_F(ProjectsDocumentTest, DocumentCarriesGroupsProjectsStatusCodesAndOptions) {
    const auto reply = Download("designer", "proof123", true);
    const std::string& xml = reply.body;
    // The attributes are checked as written: replacepaths holds pairs separated by ";", the old
    // and the new path of each split by "|".
    EXPECT_EQ(XmlReply::RootAttribute(xml, "filename"), "$project_code$_$file_name$_$page_number$_$status_name$");
    EXPECT_EQ(XmlReply::RootAttribute(xml, "replacepaths"),
              "/Volumes/OldServer/Jobs|/Volumes/Studio/Jobs;C:\\Jobs|/Volumes/Studio/Jobs");
    // Each fragment is matched verbatim, newlines and indentation included, so a change in the
    // layout of the document fails too.
    const char* expected[] = {
        // Subgroups inside a nested "projectgroups" element, down three levels.
        "<projectgroup name=\"Magazines\" id=\"1\">\n      <projectgroups>\n"
        "        <projectgroup name=\"Spring Issue\" id=\"2\"/>",
        "<projectgroup name=\"Cookbooks\" id=\"8\">\n          <projectgroups>\n"
        "            <projectgroup name=\"Italian Cooking\" id=\"9\"/>",
        // Subgroups directly below their group.
        "<projectgroup name=\"Catalogues\" id=\"4\">\n      <projectgroup name=\"Garden 2025\" id=\"5\"/>",
        // A project with two page ranges, its name escaped.
        "<project name=\"Summer Cover &amp; Contents\" id=\"103\" filename_text=\"SUM-COV\" statuscodes=\"1,2,4\" "
        "project_group_id=\"3\">\n      <pages>\n        <page pagefrom=\"1\" pageto=\"4\"/>\n"
        "        <page pagefrom=\"9\" pageto=\"12\"/>\n      </pages>",
        "<statuscode id=\"4\" name=\"Approved\" description=\"Approved for print\" bgcolor=\"65280\" textcolor=\"0\"/>",
    };
    for (const char* part : expected) EXPECT_NE(xml.find(part), std::string::npos) << part << "\nin\n" << xml;
}

// The order of calls matters: each download with a complete document becomes the user's copy that
// later replies are compared with.
TEST_F(ProjectsDocumentTest, UpdateTypeFollowsEachUsersLastCompleteDownload) {
    using Doc = qltest::HttpReply;
    EXPECT_EQ(TypeOf(Download("designer", "proof123", true)), "QUILLON_UPDATE");
    // Without getupdate the server compares the document with the designer's last copy; nothing
    // has changed, so the reply says so and leaves the document out.
    const Doc unchanged = Download("designer", "proof123", false);
    EXPECT_EQ(TypeOf(unchanged), "QUILLON_NOUPDATE");
    EXPECT_EQ(unchanged.body.find("<projects>"), std::string::npos) << "a reply without update carries no document";
    EXPECT_EQ(TypeOf(Download("designer", "proof123", true)), "QUILLON_UPDATE") << "getupdate=1 always gets it";

    // The quoter's copy is recorded before the change, so the last check can show that copies are
    // kept per user.
    ASSERT_EQ(TypeOf(Download("quoter", kQuoterPassword, true)), "QUILLON_UPDATE");
    ASSERT_EQ(TypeOf(Download("quoter", kQuoterPassword, false)), "QUILLON_NOUPDATE");

    // A new project changes the document for every user.
    ASSERT_EQ(CreateProject("Update Probe").status, 200);
    // A download spoilt by a fault is not the user's copy.
    EXPECT_EQ(Download("designer", "proof123", false, "&qlfault=truncate").status, 200);
    // The truncated download above did not count as a copy, so this reply still finds the document
    // changed and carries the new project.
    const Doc changed = Download("designer", "proof123", false);
    EXPECT_EQ(TypeOf(changed), "QUILLON_UPDATE");
    EXPECT_NE(changed.body.find("name=\"Update Probe\""), std::string::npos);
    // The reply just before this one was complete and became the copy, so nothing is new now.
    EXPECT_EQ(TypeOf(Download("designer", "proof123", false)), "QUILLON_NOUPDATE");
    // Each user's copy is its own: the other user still has the old document.
    EXPECT_EQ(TypeOf(Download("quoter", kQuoterPassword, false)), "QUILLON_UPDATE");
}

}  // namespace
