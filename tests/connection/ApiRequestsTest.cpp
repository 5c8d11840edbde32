// Status changes and new projects against qlserver.
#include <filesystem>

#include "tests/connection/QlServerRequestsTest.h"

namespace {

class ApiRequestsTest : public QlServerRequestsTest {};

struct StatusCase {
    const char* what;
    int32 project;
    const char* pages;
    const char* status;
    std::vector<std::string> alerts;
};

TEST_F(ApiRequestsTest, StatusChangesAreDoneOrRefusedWithTheServersMessage) {
    const StatusCase cases[] = {
        {"done", 101, "1-2,4", "2", {}},
        {"unknown project", 99999, "1", "2", {"error: Unknown project \"99999\"."}},
        {"unknown status", 101, "1", "77", {"error: Unknown status \"77\"."}},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearAlerts();
        ChangeStatus(c.project, c.pages, c.status);
        EXPECT_EQ(Alerts(), c.alerts);
        // Page numbers and status id go as the caller wrote them.
        EXPECT_NE(LastLogLine("/indd_api.asp")
                      .find("&action=ChangeStatus&ProjectID=" + std::to_string(c.project) + "&PageNumbers=" +
                            c.pages + "&StatusID=" + c.status),
                  std::string::npos)
            << LastLogLine("/indd_api.asp");
    }
    EXPECT_NE(qltest::ReadText(Server().Data() / "state.txt").find("statuschange 101 2 1-2,4 designer"),
              std::string::npos);
}

TEST_F(ApiRequestsTest, NewProjectGetsItsIdAndItsNameArrivesEncoded) {
    const int32 id = NewProject("designer", "proof123", 2, "1-8", "Herbst Ausgabe Größe");
    EXPECT_GT(id, 301);
    EXPECT_TRUE(Alerts().empty());
    EXPECT_NE(LastLogLine("/indd_api.asp")
                  .find("&action=NewProject&ProjectGroupID=2&PageNumbers=1-8&ProjectName=Herbst%20Ausgabe%20Gr%C3%B6%C3%9Fe"),
              std::string::npos)
        << LastLogLine("/indd_api.asp");

    // The next download brings the project under its name.
    int16 authenticated = 0;
    ASSERT_TRUE(Download("designer", "proof123", authenticated));
    EXPECT_NE(qltest::ReadText(ProjectsFile()).find("name=\"Herbst Ausgabe Größe\" id=\"" + std::to_string(id) + "\""),
              std::string::npos);
}

TEST_F(ApiRequestsTest, RefusedNewProjectsAnswerMinusOne) {
    const struct {
        const char* what;
        const char* user;
        const char* password;
        int32 group;
        std::vector<std::string> alerts;
    } cases[] = {
        {"unknown group", "designer", "proof123", 4242, {"error: Unknown project group \"4242\"."}},
        {"no right to create", "viewer", "view123", 2, {"error: The user may not create projects."}},
        {"wrong password", "designer", "nope", 2, {"error: Wrong user name or password."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearAlerts();
        EXPECT_EQ(NewProject(c.user, c.password, c.group, "1", "Refused"), -1);
        EXPECT_EQ(Alerts(), c.alerts);
    }
}

TEST_F(ApiRequestsTest, PasswordWithReservedCharactersMakesProjects) {
    EXPECT_GT(NewProject("quoter", kQuoterPassword, 2, "", "By Quoter"), 0);
    EXPECT_TRUE(Alerts().empty()) << Alerts().front();
}

}  // namespace
