// The actions of "/indd_api.asp" and the project web page.
#include <gtest/gtest.h>

#include "tests/qlserver/QlServerSuite.h"
#include "tests/qlserver/XmlReply.h"

namespace {

class ApiTest : public QlServerSuite {
protected:
    // Puts the login parameters from Login(user, password) in front of the action query, so each
    // case only supplies its own parameters.
    static qltest::HttpReply Api(const std::string& user, const std::string& password, const std::string& query) {
        return Server().Get("/indd_api.asp?" + qltest::QlServerInstance::Login(user, password) + "&" + query);
    }
};

TEST_F(ApiTest, ChangeStatusRecordsKnownProjectsAndStatusesOnly) {
    struct Case {
        const char* what;
        const char* user;
        const char* password;
        const char* query;
        const char* result;
    };
    // From the rows: StatusID must be exactly one known status ("12" is refused); PageNumbers must
    // be a non-empty list of ascending runs; a user without the create right may still change a
    // status; a wrong password or a user with no rights gets -1.
    const Case cases[] = {
        {"one run", "designer", "proof123", "ProjectID=101&PageNumbers=1-4&StatusID=2", "1"},
        {"several runs, user without create right", "viewer", "view123",
         "ProjectID=103&PageNumbers=1-2,9-12&StatusID=4", "1"},
        {"unknown project", "designer", "proof123", "ProjectID=999&PageNumbers=1-4&StatusID=2", "-1"},
        {"unknown status", "designer", "proof123", "ProjectID=101&PageNumbers=1-4&StatusID=99", "-1"},
        {"two status ids run together", "designer", "proof123", "ProjectID=101&PageNumbers=1-4&StatusID=12", "-1"},
        {"empty status id", "designer", "proof123", "ProjectID=101&PageNumbers=1-4&StatusID=", "-1"},
        {"pages backwards", "designer", "proof123", "ProjectID=101&PageNumbers=4-1&StatusID=2", "-1"},
        {"no pages", "designer", "proof123", "ProjectID=101&PageNumbers=&StatusID=2", "-1"},
        {"wrong password", "designer", "nope", "ProjectID=101&PageNumbers=1-4&StatusID=2", "-1"},
        {"no rights", "norights", "none123", "ProjectID=101&PageNumbers=1-4&StatusID=2", "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reply = Api(c.user, c.password, std::string("action=ChangeStatus&") + c.query);
        ASSERT_EQ(reply.status, 200);
        // The root text is "1" on success and "-1" on refusal; the next check requires a message
        // attribute exactly when the text starts with '-'.
        EXPECT_EQ(XmlReply::RootText(reply.body), c.result) << reply.body;
        // A refusal explains itself; a success has nothing to explain.
        EXPECT_EQ(XmlReply::RootAttribute(reply.body, "message").has_value(), c.result[0] == '-') << reply.body;
    }
    // The change is stored. The project page shows the run list, the name of status 4 (Approved)
    // and the user who made the change.
    const auto page = Server().Get("/?projectid=103");
    EXPECT_NE(page.body.find("<tr><td>1-2,9-12</td><td>Approved</td><td>viewer</td>"), std::string::npos) << page.body;
}

TEST_F(ApiTest, NewProjectNeedsTheCreateRightAndAKnownGroup) {
    struct Case {
        const char* what;
        const char* user;
        const char* password;
        const char* query;
        bool created;
    };
    // Empty page numbers are accepted. An empty name, a name that is not valid UTF-8 (%FF), page
    // numbers that are not numbers, a group that is not known and a user without the create right
    // are refused.
    const Case cases[] = {
        {"created", "designer", "proof123", "ProjectGroupID=8&PageNumbers=1-8,11&ProjectName=Autumn%20Menu", true},
        {"no pages", "designer", "proof123", "ProjectGroupID=8&PageNumbers=&ProjectName=Blank", true},
        {"no create right", "viewer", "view123", "ProjectGroupID=8&PageNumbers=1-8&ProjectName=Nope", false},
        {"unknown group", "designer", "proof123", "ProjectGroupID=999&PageNumbers=1-8&ProjectName=Nope", false},
        {"empty name", "designer", "proof123", "ProjectGroupID=8&PageNumbers=1-8&ProjectName=", false},
        {"name not UTF-8", "designer", "proof123", "ProjectGroupID=8&PageNumbers=1-8&ProjectName=%FF", false},
        {"bad pages", "designer", "proof123", "ProjectGroupID=8&PageNumbers=one&ProjectName=Nope", false},
        {"wrong password", "designer", "nope", "ProjectGroupID=8&PageNumbers=1-8&ProjectName=Nope", false},
    };
    // Each successful create must return an id above both the sample data and the previous create,
    // so last climbs from one row to the next.
    int last = 301;  // the highest id of the sample data
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reply = Api(c.user, c.password, std::string("action=NewProject&") + c.query);
        ASSERT_EQ(reply.status, 200);
        // The reply is a number on success and on refusal; text that is not a number would make
        // stoi throw and fail the test.
        const int id = std::stoi(XmlReply::RootText(reply.body));
        if (c.created) {
            EXPECT_GT(id, last) << "a new id above every earlier one";
            last = id;
        } else {
            EXPECT_LT(id, 0);
            EXPECT_FALSE(XmlReply::RootAttribute(reply.body, "message").value_or("").empty());
        }
    }
    const auto doc = Server().Get("/indd_xml.asp?" + qltest::QlServerInstance::Login("designer", "proof123") + "&getupdate=1");
    // The check expects "Autumn Menu" at last - 1, so it relies on "Blank" getting the very next
    // id. The project gets filename_text "P" plus its id and statuscodes 1,2,3,4. Each run of
    // "1-8,11" becomes its own page element, so a single page 11 is written as from 11 to 11.
    EXPECT_NE(
        doc.body.find("<project name=\"Autumn Menu\" id=\"" + std::to_string(last - 1) + "\" filename_text=\"P" +
                      std::to_string(last - 1) +
                      "\" statuscodes=\"1,2,3,4\" project_group_id=\"8\">\n      <pages>\n"
                      "        <page pagefrom=\"1\" pageto=\"8\"/>\n        <page pagefrom=\"11\" pageto=\"11\"/>"),
        std::string::npos)
        << doc.body;
    // No refused row left a project behind; every refused row used the name "Nope".
    EXPECT_EQ(doc.body.find("Nope"), std::string::npos);
}

TEST_F(ApiTest, NamesAreEscapedInTheDocumentAndOnThePage) {
    // The name holds all five characters that need escaping in XML and HTML: & < " > and the
    // single quote.
    const std::string name = "A&B <\"x\"> 'y'";
    const auto reply =
        Api("designer", "proof123",
            "action=NewProject&ProjectGroupID=2&PageNumbers=1&ProjectName=" + qltest::HttpClient::Escape(name));
    const std::string id = XmlReply::RootText(reply.body);
    ASSERT_GT(std::stoi(id), 0) << reply.body;
    const auto doc = Server().Get("/indd_xml.asp?" + qltest::QlServerInstance::Login("designer", "proof123") + "&getupdate=1");
    // The same escaping, with the single quote as &#39;, is used both in the projects document and
    // on the project page.
    EXPECT_NE(doc.body.find("name=\"A&amp;B &lt;&quot;x&quot;&gt; &#39;y&#39;\" id=\"" + id + "\""), std::string::npos);
    const auto page = Server().Get("/?projectid=" + id);
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("<h1>A&amp;B &lt;&quot;x&quot;&gt; &#39;y&#39;</h1>"), std::string::npos) << page.body;
}

TEST_F(ApiTest, ProjectPageShowsTheProjectOrAnswers404) {
    const auto page = Server().Get("/?projectid=103");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.contentType, "text/html; charset=UTF-8");
    for (const char* part : {"<h1>Summer Cover &amp; Contents</h1>", "<td>Magazines / Summer Issue</td>",
                             "<td>1-4,9-12</td>", "<td>First Proof</td>"})
        EXPECT_NE(page.body.find(part), std::string::npos) << part;
    EXPECT_EQ(Server().Get("/?projectid=999").status, 404);
    // An id that is not a number gets the same 404 as an unknown id, not a separate error.
    EXPECT_EQ(Server().Get("/?projectid=abc").status, 404);
}

TEST_F(ApiTest, ValidateSessionAnswersLikeTheProjectsDocumentOrShowsTheGroupOverview) {
    struct Case {
        const char* what;
        const char* user;
        const char* password;
        const char* result;
    };
    const Case cases[] = {{"accepted", "designer", "proof123", "1"},
                          {"wrong password", "designer", "nope", "0"},
                          {"no rights", "norights", "none123", "-1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // ValidateSession answers 0 for a wrong password and -1 for a user with no rights, where
        // ChangeStatus answers -1 to both.
        EXPECT_EQ(XmlReply::RootText(Api(c.user, c.password, "action=ValidateSession").body), c.result);
    }
    // The group overview address is written with the path in capitals.
    const std::string overview = "/INDD_API.asp?" + qltest::QlServerInstance::Login("designer", "proof123") +
                                 "&action=ValidateSession&cookie_session=1&ProjectGroupID=";
    const auto all = Server().Get(overview + "-1");
    EXPECT_EQ(all.status, 200);
    EXPECT_EQ(all.contentType, "text/html; charset=UTF-8");
    EXPECT_NE(all.body.find("<a href=\"/?projectid=101\">Spring Cover</a>"), std::string::npos);
    EXPECT_NE(all.body.find("Garden Catalogue"), std::string::npos);
    const auto one = Server().Get(overview + "4");
    EXPECT_NE(one.body.find("Garden Catalogue"), std::string::npos);
    EXPECT_EQ(one.body.find("Spring Cover"), std::string::npos);
    // An unknown group gives 404; a wrong password gives 403 even when no ProjectGroupID is given.
    EXPECT_EQ(Server().Get(overview + "999").status, 404);
    EXPECT_EQ(
        Server().Get("/INDD_API.asp?username=designer&password=nope&action=ValidateSession&cookie_session=1").status,
        403);
}

}  // namespace
