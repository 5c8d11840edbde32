// The alert printer as the host's alert sink: line formats, modal answers
// from the queue, the chooser and the default, and message keys.
#include <gtest/gtest.h>

#include <sstream>

#include "host/sdk/StringTable.h"
#include "qlhost/console/AlertPrinter.h"
#include "qlhost/console/Console.h"

namespace {

class AlertPrinterTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = SetAlertSink(&printer_); }
    void TearDown() override { SetAlertSink(previous_); }

    std::ostringstream out_, err_;
    Console console_{out_, err_};
    AlertPrinter printer_{console_};
    IAlertSink* previous_ = nullptr;
};

PMString Literal(const char* text) {
    PMString s(text);
    s.SetTranslatable(false);
    return s;
}

int16 AskReplace() {
    return CAlert::ModalAlert(Literal("Replace the file?"), "OK", "Cancel", "", CAlert::kOKButton,
                              CAlert::eCautionIcon);
}

TEST_F(AlertPrinterTest, PrintsEachKindOnOneLine) {
    CAlert::WarningAlert(Literal("Careful"));
    CAlert::ErrorAlert(Literal("Broken"));
    CAlert::InformationAlert(Literal("Line No = 3 Col No = 1\nError Msg = bad\r"));
    EXPECT_EQ(out_.str(),
              "alert warning: Careful\n"
              "alert error: Broken\n"
              "alert information: Line No = 3 Col No = 1\\nError Msg = bad\\r\n");
    EXPECT_EQ(err_.str(), "");
}

TEST_F(AlertPrinterTest, ModalAlertTakesQueuedAnswersInOrderThenTheDefault) {
    printer_.QueueAnswer("Cancel");
    printer_.QueueAnswer("OK");
    EXPECT_EQ(AskReplace(), CAlert::kCancelButton);
    EXPECT_EQ(AskReplace(), CAlert::kOKButton);
    EXPECT_EQ(AskReplace(), CAlert::kOKButton);  // queue empty: the default
    const std::string modal = "alert modal: Replace the file? [OK|Cancel] default=OK\n";
    EXPECT_EQ(out_.str(), modal + "answer: Cancel\n" + modal + "answer: OK\n" + modal + "answer: OK\n");
    EXPECT_EQ(printer_.QueuedAnswerCount(), 0u);
}

TEST_F(AlertPrinterTest, QueuedAnswerMatchingNoButtonIsReportedAndTheDefaultTaken) {
    printer_.QueueAnswer("cancel");  // texts match exactly
    printer_.QueueAnswer("Cancel");
    EXPECT_EQ(AskReplace(), CAlert::kOKButton);
    EXPECT_EQ(err_.str(), "qlhost: the queued answer \"cancel\" matches no button of the alert; answering \"OK\"\n");
    EXPECT_EQ(AskReplace(), CAlert::kCancelButton);  // the bad answer was used up, the next one applies
}

TEST_F(AlertPrinterTest, ButtonsKeepTheirPositionsWhenOneIsEmpty) {
    printer_.QueueAnswer("No");
    const int16 b = CAlert::ModalAlert(Literal("Change the status?"), "Yes", "", "No", 3, CAlert::eQuestionIcon);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(out_.str(), "alert modal: Change the status? [Yes|No] default=No\nanswer: No\n");
}

TEST_F(AlertPrinterTest, ChooserAnswersWhenNothingIsQueued) {
    int asked = 0;
    printer_.SetChooser([&](const AlertRequest& r) {
        ++asked;
        EXPECT_EQ(r.message.GetUTF8String(), "Replace the file?");
        return static_cast<int16>(2);
    });
    printer_.QueueAnswer("OK");
    EXPECT_EQ(AskReplace(), CAlert::kOKButton);  // a queued answer comes first
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(AskReplace(), CAlert::kCancelButton);
    EXPECT_EQ(asked, 1);

    printer_.SetChooser([](const AlertRequest&) { return static_cast<int16>(3); });  // an empty button
    EXPECT_EQ(AskReplace(), CAlert::kOKButton);
    printer_.SetChooser([](const AlertRequest&) { return static_cast<int16>(0); });  // the default
    EXPECT_EQ(AskReplace(), CAlert::kOKButton);
}

TEST_F(AlertPrinterTest, KeysOnPrintsMessageKeysInsteadOfTranslations) {
    StringTable::Register("0x6c2d1kQLHostTestQuestion", "Send the document?");
    StringTable::Register("0x6c2d1kQLHostTestWarning", "Translated warning");
    CAlert::WarningAlert("0x6c2d1kQLHostTestWarning");
    printer_.SetShowKeys(true);
    CAlert::WarningAlert("0x6c2d1kQLHostTestWarning");
    CAlert::ErrorAlert(Literal("A literal text"));
    printer_.QueueAnswer("Send");
    EXPECT_EQ(CAlert::ModalAlert("0x6c2d1kQLHostTestQuestion", "Send", "Cancel", "", 2, CAlert::eQuestionIcon), 1);
    printer_.SetShowKeys(false);
    CAlert::WarningAlert("0x6c2d1kQLHostTestWarning");
    EXPECT_EQ(out_.str(),
              "alert warning: Translated warning\n"
              "alert warning: 0x6c2d1kQLHostTestWarning\n"
              "alert error: A literal text\n"
              "alert modal: 0x6c2d1kQLHostTestQuestion [Send|Cancel] default=Cancel\n"
              "answer: Send\n"
              "alert warning: Translated warning\n");
}

}  // namespace
