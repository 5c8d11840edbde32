// The plug-in's notice of an ended upload: shown through the host's
// notifier while the application is in the background, never in the
// foreground.
#include <gtest/gtest.h>

#include "host/sdk/DesktopNotifier.h"
#include "quillonui/send/QLUploadNotice.h"
#include "tests/support/NotificationService.h"
#include "tests/support/PluginFixture.h"
#include "tests/support/PrivateSessionBus.h"

namespace {

qltest::PluginSetup NoticeSetup() {
    qltest::PluginSetup setup;
    setup.tempName = "qlnotice-test";
    setup.level = qltest::PluginSetup::Level::kHost;
    return setup;
}

class UploadNoticeTest : public qltest::PluginFixture {
protected:
    UploadNoticeTest() : PluginFixture(NoticeSetup()) {}
    void SetUp() override {
        PluginFixture::SetUp();
        ASSERT_TRUE(bus_.Start());
        service_ = std::make_unique<qltest::NotificationService>(bus_.Address());
        ASSERT_TRUE(service_->Start());
        notifier_ = std::make_unique<DesktopNotifier>(bus_.Address());
        DesktopNotifier::Install(notifier_.get());
    }
    void TearDown() override {
        DesktopNotifier::Install(nullptr);
        notifier_.reset();
        service_.reset();
        host_->GetHostServices().GetApplicationState().SetActive(true);
        PluginFixture::TearDown();
    }
    void SetInBackground(bool background) { host_->GetHostServices().GetApplicationState().SetActive(!background); }

    qltest::PrivateSessionBus bus_;
    std::unique_ptr<qltest::NotificationService> service_;
    std::unique_ptr<DesktopNotifier> notifier_;
};

struct NoticeCase {
    const char* name;
    QLUploadNotice::Outcome outcome;
    const char* summary;
    const char* body;  // as the service receives it
};

const NoticeCase kNoticeCases[] = {
    {"Sent", {QLUploadNotice::Outcome::kSent, "Quillon", "/data/Quillon/Brochure_v2.pdf", ""}, "Upload finished",
     "Brochure_v2.pdf was sent to Quillon."},
    {"Failed", {QLUploadNotice::Outcome::kFailed, "FTP", "/data/Quillon/Brochure.pdf", "the server closed the link"},
     "Upload failed", "Brochure.pdf was not sent to FTP: the server closed the link"},
    {"FailedWithoutReason", {QLUploadNotice::Outcome::kFailed, "FTP", "/data/Quillon/Brochure.pdf", ""},
     "Upload failed", "Brochure.pdf was not sent to FTP."},
    {"Cancelled", {QLUploadNotice::Outcome::kCancelled, "Quillon", "/data/Quillon/Brochure.pdf", ""},
     "Upload cancelled", "Brochure.pdf was not sent to Quillon: the upload was cancelled."},
    {"MarkupInANameOrReason",
     {QLUploadNotice::Outcome::kFailed, "Quillon", "/data/<b>A&B<i>.pdf", "<a href='x'>reply</a>"},
     "Upload failed",
     "&lt;b&gt;A&amp;B&lt;i&gt;.pdf was not sent to Quillon: &lt;a href=&apos;x&apos;&gt;reply&lt;/a&gt;"},
};

TEST_F(UploadNoticeTest, InTheBackgroundEachOutcomeIsNotifiedWithItsTexts) {
    SetInBackground(true);
    for (const auto& c : kNoticeCases) QLUploadNotice::UploadEnded(c.outcome);
    notifier_->Flush();
    const auto calls = service_->Calls();
    ASSERT_EQ(calls.size(), std::size(kNoticeCases));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(kNoticeCases[i].name);
        EXPECT_EQ(calls[i].appName, "Quillon UI");
        EXPECT_EQ(calls[i].summary, kNoticeCases[i].summary);
        EXPECT_EQ(calls[i].body, kNoticeCases[i].body);
    }
}

TEST_F(UploadNoticeTest, InTheForegroundNothingIsNotified) {
    SetInBackground(false);
    for (const auto& c : kNoticeCases) QLUploadNotice::UploadEnded(c.outcome);
    notifier_->Flush();
    EXPECT_TRUE(service_->Calls().empty());
    SetInBackground(true);
    QLUploadNotice::UploadEnded(kNoticeCases[0].outcome);
    notifier_->Flush();
    EXPECT_EQ(service_->Calls().size(), 1u) << "the state is read at the upload's end";
}

}  // namespace
