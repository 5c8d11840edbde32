// The host's desktop notifier against a stand-in notification service on a
// private session bus, and without a service or a bus.
#include <gtest/gtest.h>

#include <string>

#include "host/sdk/DesktopNotifier.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/NotificationService.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/TempDir.h"

namespace {

using qltest::EnvironmentScope;
using qltest::NotificationService;
using qltest::PrivateSessionBus;

// SetUp starts a fresh private bus for each test; tests that need the notification service start
// one on the bus address themselves.
class DesktopNotifierTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bus_.Start()); }
    // Sends a notification with `summary` and waits until it went out or was dropped.
    static void Send(DesktopNotifier& notifier, const char* summary) {
        // The body is fixed, so tests that use Send compare only summaries.
        notifier.Notify("Quillon UI", summary, "Brochure.pdf");
        notifier.Flush();
    }
    PrivateSessionBus bus_;
};

TEST_F(DesktopNotifierTest, SendsEachNotificationWithItsTextsOverOneConnection) {
    NotificationService service(bus_.Address());
    ASSERT_TRUE(service.Start());
    DesktopNotifier notifier(bus_.Address());
    notifier.Notify("Quillon UI", "Upload finished", "Brochure.pdf was sent to Quillon.");
    // Both texts carry markup characters, and the service receives them escaped as entities.
    notifier.Notify("Quillon UI", "Upload <b>failed</b>", "A&B <i>x</i> \"q\".pdf");
    notifier.Flush();

    const auto calls = service.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].appName, "Quillon UI");
    EXPECT_EQ(calls[0].summary, "Upload finished");
    EXPECT_EQ(calls[0].body, "Brochure.pdf was sent to Quillon.");
    EXPECT_EQ(calls[1].summary, "Upload &lt;b&gt;failed&lt;/b&gt;") << "texts are never markup";
    EXPECT_EQ(calls[1].body, "A&amp;B &lt;i&gt;x&lt;/i&gt; &quot;q&quot;.pdf");
    // Equal senders show that both calls came over a single connection.
    EXPECT_EQ(calls[0].sender, calls[1].sender) << "one connection for both";
}

TEST_F(DesktopNotifierTest, TextThatIsNotUtf8IsSentAsValidText) {
    NotificationService service(bus_.Address());
    ASSERT_TRUE(service.Start());
    DesktopNotifier notifier(bus_.Address());
    // The literal is split because "\xff" followed by "c" would be read as a longer hex escape,
    // "c" being a hex digit.
    notifier.Notify("Quillon UI", "Upload finished", "Bro\xff" "chure.pdf");
    notifier.Flush();
    const auto calls = service.Calls();
    ASSERT_EQ(calls.size(), 1u);
    // The invalid byte arrives replaced by a valid three-byte sequence rather than dropped or
    // passed on.
    EXPECT_EQ(calls[0].body, "Bro\xef\xbf\xbd" "chure.pdf");
}

TEST_F(DesktopNotifierTest, FindsTheSessionBusOfTheRuntimeFolderWithoutAnAddress) {
    NotificationService service(bus_.Address());
    ASSERT_TRUE(service.Start());
    // With no address set, SessionBusAddress falls back to the socket named "bus" in
    // XDG_RUNTIME_DIR.
    const EnvironmentScope address("DBUS_SESSION_BUS_ADDRESS", nullptr);
    const EnvironmentScope runtime("XDG_RUNTIME_DIR", bus_.Folder().c_str());
    EXPECT_EQ(DesktopNotifier::SessionBusAddress(), "unix:path=" + (bus_.Folder() / "bus").string());
    // The default constructor uses that same fallback address.
    DesktopNotifier notifier;
    notifier.Notify("Quillon UI", "Upload finished", "Brochure.pdf");
    notifier.Flush();
    EXPECT_EQ(service.Calls().size(), 1u);
}

TEST_F(DesktopNotifierTest, ABusWithoutANotificationServiceDropsTheMessage) {
    DesktopNotifier notifier(bus_.Address());
    // With no service yet, this message is dropped rather than queued: the service started later
    // records only the second call.
    Send(notifier, "Upload finished");
    // The service comes later: the same notifier reaches it.
    NotificationService service(bus_.Address());
    ASSERT_TRUE(service.Start());
    Send(notifier, "Upload failed");
    const auto calls = service.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].summary, "Upload failed");
}

TEST_F(DesktopNotifierTest, ABusThatWentAwayIsConnectedAgainWhenItIsBack) {
    DesktopNotifier notifier(bus_.Address());
    {
        NotificationService service(bus_.Address());
        ASSERT_TRUE(service.Start());
        Send(notifier, "first");
        ASSERT_EQ(service.Calls().size(), 1u);
    }
    // The bus goes away while the notifier still holds its connection; the "lost" message that
    // follows is dropped.
    bus_.Stop();
    Send(notifier, "lost");
    ASSERT_TRUE(bus_.Start());
    NotificationService service(bus_.Address());
    ASSERT_TRUE(service.Start());
    // The notifier reconnects to the restarted bus. The new service records only "second".
    Send(notifier, "second");
    const auto calls = service.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].summary, "second");
}

// Without a bus the message is dropped and Notify and Flush return; nothing
// is started to make a bus.
struct NoBusCase {
    const char* name;
    const char* address;         // given to the notifier; null: the session's
    const char* sessionAddress;  // DBUS_SESSION_BUS_ADDRESS; null: unset
};

class DesktopNotifierWithoutBusTest : public ::testing::TestWithParam<NoBusCase> {};

TEST_P(DesktopNotifierWithoutBusTest, DropsTheMessageAndReturns) {
    const NoBusCase& c = GetParam();
    // An empty runtime folder, so the fallback finds no bus socket.
    const qltest::TempDir runtime("ql-no-bus");
    const EnvironmentScope address("DBUS_SESSION_BUS_ADDRESS", c.sessionAddress);
    const EnvironmentScope folder("XDG_RUNTIME_DIR", runtime.Path().c_str());
    DesktopNotifier notifier(c.address ? c.address : "");
    notifier.Notify("Quillon UI", "Upload finished", "Brochure.pdf");
    notifier.Flush();
    // The test passes only by returning at all; a hang or crash in Notify or Flush would fail it.
    SUCCEED();
}

// The lambda turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopNotifierWithoutBusTest,
    ::testing::Values(NoBusCase{"NoSessionBusAtAll", nullptr, nullptr},
                      NoBusCase{"ASocketWhereNothingListens", "unix:path=/nonexistent/ql-bus", nullptr},
                      NoBusCase{"AnAutolaunchAddress", nullptr, "autolaunch:"},
                      NoBusCase{"NotAnAddress", "no address at all", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopNotifierAddressTest, NoAddressAndNoBusSocketMeanNoBus) {
    const qltest::TempDir runtime("ql-no-bus");
    const EnvironmentScope address("DBUS_SESSION_BUS_ADDRESS", nullptr);
    {
        // The inner block ends the first folder scope before a second scope for the same variable
        // is made. The first check covers a folder with no socket, the second an unset variable.
        const EnvironmentScope folder("XDG_RUNTIME_DIR", runtime.Path().c_str());
        EXPECT_EQ(DesktopNotifier::SessionBusAddress(), "");
    }
    const EnvironmentScope folder("XDG_RUNTIME_DIR", nullptr);
    EXPECT_EQ(DesktopNotifier::SessionBusAddress(), "");
}

}  // namespace
