// Fault modes: asked for by one request, armed for the next requests, or
// standing from the start; each one obeyed is logged.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/qlserver/QlServerSuite.h"
#include "tests/qlserver/XmlReply.h"

namespace {

// Fixture over the shared suite server; every test here asks for the designer's full projects
// document, so a spoilt reply can be set against a whole one.
class FaultTest : public QlServerSuite {
protected:
    static std::string Projects() {
        // getupdate=1 makes each reply carry the whole document rather than a no-update reply, so
        // the "truncate" and "delay:0" bodies can be compared with an unspoilt download.
        return "/indd_xml.asp?" + qltest::QlServerInstance::Login("designer", "proof123") + "&getupdate=1";
    }
};

TEST_F(FaultTest, RequestFaultSpoilsTheReplyAsAsked) {
    // The unspoilt reply comes first because two rows expect parts of it: for a 2001-byte body,
    // "truncate" must return exactly the first 1000 bytes, and "delay:0" the whole body.
    const std::string whole = Server().Get(Projects()).body;
    ASSERT_NE(whole.find("</quillon>"), std::string::npos);
    struct Case {
        const char* mode;
        CURLcode code;
        long status;
        std::string body;  // "" : not checked
    };
    // Each row gives a mode, the curl result, the HTTP status and, where it matters, the body;
    // "hangup" shows as a partial transfer, and an unknown mode and a status of 99 are refused
    // with 400.
    const Case cases[] = {
        {"status:404", CURLE_OK, 404, ""},
        {"status:500", CURLE_OK, 500, ""},
        {"delay:100,status:503", CURLE_OK, 503, ""},
        {"truncate", CURLE_OK, 200, whole.substr(0, whole.size() / 2)},
        {"notxml", CURLE_OK, 200, "qlserver: this reply is not XML\n"},
        {"hangup", CURLE_PARTIAL_FILE, 200, ""},
        {"delay:0", CURLE_OK, 200, whole},
        {"bogus", CURLE_OK, 400, ""},
        {"status:99", CURLE_OK, 400, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const auto reply = Server().Get(Projects() + "&qlfault=" + c.mode);
        EXPECT_EQ(reply.code, c.code) << curl_easy_strerror(reply.code);
        EXPECT_EQ(reply.status, c.status);
        // An empty expected body means the row checks only the code and the status.
        if (!c.body.empty()) {
            EXPECT_EQ(reply.body, c.body);
        }
        // Refused modes are not obeyed, so only the others must show up in the log as a
        // tab-separated fault=<mode> field.
        if (c.status != 400) {
            EXPECT_TRUE(Server().WaitForLogLine(std::string("\tfault=") + c.mode));
        }
    }
}

TEST_F(FaultTest, DelayAnswersLate) {
    const auto start = std::chrono::steady_clock::now();
    const auto reply = Server().Get(Projects() + "&qlfault=delay:300");
    EXPECT_EQ(reply.status, 200);
    // The clock starts before the request, so the time includes the round trip; only the lower
    // bound of 300 ms is checked.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

TEST_F(FaultTest, ArmedFaultAppliesToTheNextRequestsOfItsPath) {
    // Armed through the control endpoint: count=2 limits the fault to two requests, and path
    // limits it to the projects document.
    const auto armed = Server().Get("/_qlserver/fault?mode=status:503&count=2&path=/indd_xml.asp");
    ASSERT_EQ(armed.status, 200) << armed.body;
    const std::string api =
        "/indd_api.asp?" + qltest::QlServerInstance::Login("designer", "proof123") + "&action=ValidateSession";
    // This request comes before the two faulted ones, so the third projects request can answer 200
    // only if a request to another path did not use up one of the two.
    EXPECT_EQ(Server().Get(api).status, 200) << "another path is not affected";
    EXPECT_EQ(Server().Get(Projects()).status, 503);
    EXPECT_EQ(Server().Get(Projects()).status, 503);
    EXPECT_EQ(Server().Get(Projects()).status, 200) << "two requests only";

    // Armed without a path and cleared with mode=none before any request uses it; an authenticated
    // "1" shows the next reply is XML again, not the notxml text.
    ASSERT_EQ(Server().Get("/_qlserver/fault?mode=notxml&count=5").status, 200);
    ASSERT_EQ(Server().Get("/_qlserver/fault?mode=none").status, 200);
    EXPECT_EQ(XmlReply::RootAttribute(Server().Get(Projects()).body, "authenticated"), "1") << "cleared";

    // A count of 0 and an unknown mode are refused when arming, not when a request arrives.
    EXPECT_EQ(Server().Get("/_qlserver/fault?mode=status:503&count=0").status, 400);
    EXPECT_EQ(Server().Get("/_qlserver/fault?mode=slow").status, 400);
}

// Runs its own server, started with --fault, instead of the suite's, because the fault stands for
// every request and would spoil the other tests.
TEST(StandingFaultTest, FaultFromTheCommandLineAppliesToEveryRequestButTheControlEndpoints) {
    qltest::QlServerInstance server({"--fault", "status:500"});
    ASSERT_TRUE(server.Start()) << "the identity endpoint must still answer";
    EXPECT_EQ(server.Get("/indd_xml.asp?username=designer&password=proof123").status, 500);
    EXPECT_EQ(server.Get("/?projectid=101").status, 500);
    // The access log puts the status before the fault field, each after a tab.
    EXPECT_TRUE(server.WaitForLogLine("\t500\tfault=status:500"));
}

}  // namespace
