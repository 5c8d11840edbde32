// The notice of an ended send through qlhost: a send to qlserver that
// succeeds, fails or is cancelled while the application is in the
// background reaches the stand-in notification service on a private session
// bus (the one qlhost is given in its environment); in the foreground
// nothing does.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "tests/support/NotificationService.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/QLHostSession.h"
#include "tests/support/SuiteServer.h"
#include "tests/support/ThrottledRelay.h"

namespace {

class QLHostNoticeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_.Start(); }
    static void TearDownTestSuite() { server_.Stop(); }

    void SetUp() override {
        ASSERT_TRUE(server_.Started());
        ASSERT_TRUE(bus_.Start());
        service_ = std::make_unique<qltest::NotificationService>(bus_.Address());
        ASSERT_TRUE(service_->Start());
    }

    // A session logged in to the server whose qlhost talks to the test's bus.
    std::unique_ptr<qltest::QLHostSession> Session() const {
        auto session = std::make_unique<qltest::QLHostSession>("qlhost-notice");
        session->LogIn(*server_);
        session->SetEnvironment("DBUS_SESSION_BUS_ADDRESS", bus_.Address());
        return session;
    }

    // Makes and saves a two-page document and sends it to the Spring Cover
    // project on the Quillon server; `beforeOk` runs in the open dialog.
    static std::string Send(const qltest::QLHostSession& session, const std::string& beforeOk = "") {
        return "prefs set SendTo Quillon\n"
               "panel open\n"
               "doc new Flyer.indd 2\n"
               "doc save " + (session.Root() / "Flyer.indd").string() + "\n"
               "panel select \"Magazines/Spring Issue/Spring Cover\"\n"
               "panel upload\n" + beforeOk + "dialog ok\n";
    }

    static inline qltest::SuiteServer server_;
    qltest::PrivateSessionBus bus_;
    std::unique_ptr<qltest::NotificationService> service_;
};

TEST_F(QLHostNoticeTest, AnEndedSendInTheBackgroundIsNotified) {
    // The upload of the cancelled case goes through a slow link, so that it
    // still runs when it is cancelled.
    const std::string url = server_->Url("");
    qltest::ThrottledRelay slowLink(std::stoi(url.substr(url.rfind(':') + 1)), 128, std::chrono::milliseconds(100));
    ASSERT_TRUE(slowLink.Listening());

    const struct {
        const char* what;
        std::string beforeOk;  // in the send dialog
        std::string after;     // once the dialog is closed
        const char* summary;
        const char* body;
    } cases[] = {
        {"sent", "", "wait upload\n", "Upload finished", "Flyer.pdf was sent to Quillon."},
        // The server refuses the login the upload brings.
        {"refused", "prefs set Password wrong\n", "wait upload\n", "Upload failed",
         "Flyer.pdf was not sent to Quillon: upload failed"},
        {"cancelled", "prefs set ServerURL " + slowLink.Url() + "\n", "idle 300\nupload cancel\n",
         "Upload cancelled", "Flyer.pdf was not sent to Quillon: the upload was cancelled."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto session = Session();
        const size_t before = service_->Calls().size();
        const auto r = session->Run("app background\n" + Send(*session, c.beforeOk) + c.after);
        EXPECT_EQ(r.status, 0) << r.err << r.out;
        // The notifier delivers what is queued before qlhost ends, and each
        // call is recorded before it is answered.
        const auto calls = service_->Calls();
        ASSERT_EQ(calls.size(), before + 1) << r.out;
        EXPECT_EQ(calls.back().appName, "Quillon UI");
        EXPECT_EQ(calls.back().summary, c.summary);
        EXPECT_EQ(calls.back().body, c.body);
    }
}

TEST_F(QLHostNoticeTest, ASendInTheForegroundIsNotNotified) {
    const auto session = Session();
    const auto r = session->Run(Send(*session) + "wait upload\napp background\napp foreground\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("sent: Quillon Flyer.pdf\n"), std::string::npos) << r.out;
    EXPECT_TRUE(service_->Calls().empty());
}

}  // namespace
