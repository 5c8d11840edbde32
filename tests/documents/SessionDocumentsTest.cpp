/*
 * Tests the session's document list, the save and close flows, and the document signals they send.
 * Small sinks give fixed answers in place of a user: SignalRecorder logs each signal with the
 * document's name, ChooserAnswer answers the save-file chooser, and AlertAnswer answers alerts.
 * SessionDocumentsTest installs the recorder and the alert sink after the base SetUp and removes
 * them in TearDown before the base TearDown. The last test calls
 * DocumentManager::ParseSectionOption on its own, without a fixture.
 */
#include <map>
#include <optional>

#include "host/sdk/CAlert.h"
#include "host/sdk/DocumentCommands.h"
#include "host/sdk/DocumentSignals.h"
#include "host/sdk/ErrorUtils.h"
#include "host/sdk/IDocFileHandler.h"
#include "host/sdk/IDocumentList.h"
#include "host/sdk/ISession.h"
#include "host/sdk/SDKFileSaveChooser.h"
#include "tests/documents/DocumentsFixture.h"

namespace doctest {
namespace {

// Records every document signal as "signal name".
class SignalRecorder : public IDocumentResponder {
public:
    // A signal not in kNames leaves the entry without its word. The document name is added after a
    // space.
    void Respond(DocumentSignal signal, const UIDRef& doc) override {
        static const std::pair<DocumentSignal, const char*> kNames[] = {
            {DocumentSignal::kAfterNewDoc, "new"},        {DocumentSignal::kDuringOpenDoc, "opening"},
            {DocumentSignal::kAfterOpenDoc, "opened"},    {DocumentSignal::kBeforeCloseDoc, "closing"},
            {DocumentSignal::kAfterCloseDoc, "closed"},   {DocumentSignal::kFrontDocChanged, "front"},
            {DocumentSignal::kBeforeSaveDoc, "saving"},   {DocumentSignal::kAfterSaveDoc, "saved"}};
        std::string entry;
        for (const auto& [s, name] : kNames)
            if (s == signal) entry = name;
        // After closing, the UIDRef is an identity only: names come from earlier signals.
        if (signal == DocumentSignal::kAfterCloseDoc) entry += " " + known[doc];
        else {
            InterfacePtr<IDocument> d(doc, UseDefaultIID());
            // Each signal except kAfterCloseDoc refreshes the remembered name. This is how a
            // document saved under a new name is logged by that name at close.
            known[doc] = d ? d->GetName().GetUTF8String() : "?";
            entry += " " + known[doc];
        }
        log.push_back(entry);
    }
    std::vector<std::string> log;
    // Keyed by UIDRef, so a closed document's name can still be found.
    std::map<UIDRef, std::string> known;
};

class ChooserAnswer : public ISaveChooserSink {
public:
    std::optional<std::string> ChooseSaveFile(const SaveChooserRequest& r) override {
        proposed = r.filename.GetUTF8String();
        // Returns whatever the test set, after noting the file name the chooser proposed.
        return answer;
    }
    std::optional<std::string> answer;
    std::string proposed;
};

class AlertAnswer : public IAlertSink {
public:
    int16 ShowAlert(const AlertRequest& r) override {
        shown.push_back(r.message.GetUTF8String());
        return answer;
    }
    // Defaults to the button that the tests below call Save.
    int16 answer = 1;
    std::vector<std::string> shown;
};

class SessionDocumentsTest : public DocumentsTest {
protected:
    void SetUp() override {
        DocumentsTest::SetUp();
        DocumentSignals::AddResponder(&signals_);
        previousAlerts_ = SetAlertSink(&alerts_);
    }
    void TearDown() override {
        SetAlertSink(previousAlerts_);
        // Clears any chooser sink a test set, because a ChooserAnswer is a local of its test and
        // is gone after it.
        SetSaveChooserSink(nullptr);
        DocumentSignals::RemoveResponder(&signals_);
        DocumentsTest::TearDown();
    }
    std::string Name(const UIDRef& doc) {
        InterfacePtr<IDocument> d(doc, UseDefaultIID());
        return d ? d->GetName().GetUTF8String() : "(none)";
    }

    SignalRecorder signals_;
    AlertAnswer alerts_;
    IAlertSink* previousAlerts_ = nullptr;
};

TEST_F(SessionDocumentsTest, FrontAndActiveFollowNewOpenAndClose) {
    InterfacePtr<IDocumentList> list(GetExecutionContextSession(), UseDefaultIID());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetDocCount(), 0);
    EXPECT_EQ(list->GetFrontDocument(), UIDRef::gNull);

    // Empty names become Untitled-N, numbered in creation order.
    const UIDRef a = NewDoc("", 1), b = NewDoc("", 2);
    EXPECT_EQ(Name(a), "Untitled-1");
    EXPECT_EQ(Name(b), "Untitled-2");
    EXPECT_EQ(list->GetFrontDocument(), b) << "a new document comes to the front";
    EXPECT_EQ(list->GetActiveDocument(), b);
    EXPECT_TRUE(list->SetFrontDocument(a));
    EXPECT_EQ(list->GetActiveDocument(), a);

    // SaveAs renames b to C.indd, so reopening the file gives a new document, c.doc.
    ASSERT_TRUE(Docs().SaveAs(b, IDFile(PathOf("C.indd")), kSuppressUI).ok());
    ASSERT_TRUE(Docs().Close(b, kSuppressUI).ok());
    EXPECT_EQ(list->GetFrontDocument(), a);
    const auto c = Docs().Open(IDFile(PathOf("C.indd")));
    ASSERT_TRUE(c.ok()) << c.message;
    const UIDRef d = NewDoc("D.indd", 1);
    ASSERT_EQ(list->GetDocCount(), 3);
    EXPECT_EQ(list->GetNthDoc(0), a) << "opening order";
    EXPECT_EQ(list->GetNthDoc(1), c.doc);
    EXPECT_EQ(list->GetNthDoc(2), d);
    // An index past the end gives gNull rather than failing.
    EXPECT_EQ(list->GetNthDoc(3), UIDRef::gNull);
    EXPECT_TRUE(list->SetFrontDocument(c.doc));

    // Closing the front document fronts the one in front before it.
    ASSERT_TRUE(Docs().Close(c.doc, kSuppressUI).ok());
    EXPECT_EQ(list->GetFrontDocument(), d);
    ASSERT_TRUE(Docs().Close(a, kSuppressUI).ok()) << "closing another leaves the front alone";
    EXPECT_EQ(list->GetFrontDocument(), d);
    EXPECT_EQ(Docs().FindDocument(PMString("D.indd")), d);
    ASSERT_TRUE(Docs().Close(d, kSuppressUI).ok());
    EXPECT_EQ(list->GetActiveDocument(), UIDRef::gNull);
    // A closed document can be neither fronted nor closed again.
    EXPECT_FALSE(list->SetFrontDocument(d));
    EXPECT_EQ(Docs().Close(d, kSuppressUI).code, kFailure);

    // "saving" still carries the old name and "saved" the new one. Opening sends opening, opened,
    // then front. Closing a document that is not in front sends no front signal.
    EXPECT_EQ(signals_.log, (std::vector<std::string>{
                                "new Untitled-1", "front Untitled-1", "new Untitled-2", "front Untitled-2",
                                "front Untitled-1", "saving Untitled-2", "saved C.indd", "closing C.indd",
                                "closed C.indd", "opening C.indd", "opened C.indd", "front C.indd", "new D.indd",
                                "front D.indd", "front C.indd", "closing C.indd", "closed C.indd", "front D.indd",
                                "closing Untitled-1", "closed Untitled-1", "closing D.indd", "closed D.indd"}));
}

TEST_F(SessionDocumentsTest, SavingAnUntitledDocumentAsksForAFile) {
    const UIDRef doc = NewDoc("Flyer", 2);
    SDKFileSaveChooser none;
    none.ShowDialog();
    EXPECT_FALSE(none.IsChosen()) << "without a sink the chooser is cancelled";
    EXPECT_TRUE(none.GetIDFile().IsEmpty());

    // With the full UI and no chooser sink, the save ends as cancelled and the global error code
    // is set to kCancel.
    EXPECT_EQ(DocumentCommands::Save(doc, kFullUI), kCancel);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kCancel);
    EXPECT_EQ(DocumentCommands::Save(doc, kSuppressUI), kFailure) << "no file and no question allowed";

    ChooserAnswer chooser;
    chooser.answer = PathOf("Flyer.indd");
    SetSaveChooserSink(&chooser);
    SDKFileSaveChooser ask;
    ask.ShowDialog();
    ASSERT_TRUE(ask.IsChosen());
    EXPECT_EQ(ask.GetIDFile().GetPath(), PathOf("Flyer.indd"));

    InterfacePtr<IDocFileHandler> handler(GetExecutionContextSession(), UseDefaultIID());
    ASSERT_TRUE(handler);
    EXPECT_TRUE(handler->CanSave(doc)) << "never saved";
    // The chooser is offered the document's name, "Flyer". After saving, the document takes the
    // file's name.
    EXPECT_EQ(DocumentCommands::Save(doc, kFullUI), kSuccess);
    EXPECT_EQ(chooser.proposed, "Flyer");
    EXPECT_EQ(Name(doc), "Flyer.indd");
    EXPECT_TRUE(fs::exists(PathOf("Flyer.indd")));
    // A saved and unchanged document has nothing to save. A null UIDRef cannot be closed.
    EXPECT_FALSE(handler->CanSave(doc)) << "saved and unchanged";
    EXPECT_TRUE(handler->CanClose(doc));
    EXPECT_FALSE(handler->CanClose(UIDRef::gNull));
}

TEST_F(SessionDocumentsTest, ClosingAsksToSaveChanges) {
    InterfacePtr<IDocFileHandler> handler(GetExecutionContextSession(), UseDefaultIID());
    const UIDRef doc = NewDoc("Memo.indd", 1);
    ASSERT_TRUE(Docs().SaveAs(doc, IDFile(PathOf("Memo.indd")), kSuppressUI).ok());
    InterfacePtr<IPageList> pages(doc, UseDefaultIID());
    pages->SetPageCount(2);
    pages.reset();

    alerts_.answer = 3;  // Cancel
    // Closing a changed document asks once through the alert sink. Cancel leaves it open.
    EXPECT_EQ(handler->Close(doc, kFullUI, kTrue), kCancel);
    ASSERT_EQ(alerts_.shown.size(), 1u);
    EXPECT_EQ(alerts_.shown[0], "Save changes to the document \"Memo.indd\" before closing?");
    EXPECT_TRUE(Docs().IsOpen(doc));

    alerts_.answer = 1;  // Save
    EXPECT_EQ(handler->Close(doc, kFullUI, kTrue), kSuccess);
    EXPECT_FALSE(Docs().IsOpen(doc));
    // The saved file records the new page count as a "pages 2" line.
    EXPECT_NE(ReadText(PathOf("Memo.indd")).find("pages 2\n"), std::string::npos);

    // An untitled document whose save is cancelled stays open.
    const UIDRef untitled = NewDoc("", 1);
    InterfacePtr<IDocument> d(untitled, UseDefaultIID());
    d->SetModified(kTrue);
    d.reset();
    // The alert answer is still Save, which needs a file. With no chooser sink the save is
    // cancelled, so the close is cancelled too.
    EXPECT_EQ(handler->Close(untitled, kFullUI, kTrue), kCancel);
    EXPECT_TRUE(Docs().IsOpen(untitled));
    alerts_.answer = 2;  // Don't Save
    EXPECT_EQ(handler->Close(untitled, kFullUI, kTrue), kSuccess);
    EXPECT_EQ(Docs().GetDocCount(), 0);
}

TEST(SectionOption, ReadsTheHostProgramsOption) {
    PageSection s;
    std::string error;
    // The option is four comma-separated fields: start page, prefix, style and start number.
    // "roman" reads as lower roman, and the prefix may be empty. Too few or too many fields, a
    // non-numeric start, an unknown style and a negative number are refused.
    ASSERT_TRUE(DocumentManager::ParseSectionOption("5,A,arabic,1", s, error)) << error;
    EXPECT_EQ(s, (PageSection{5, PMString("A"), PageNumberStyle::kArabic, 1}));
    ASSERT_TRUE(DocumentManager::ParseSectionOption("1,,roman,3", s, error)) << error;
    EXPECT_EQ(s, (PageSection{1, PMString(), PageNumberStyle::kRomanLower, 3}));
    for (const char* bad : {"", "5,A,arabic", "5,A,arabic,1,2", "x,A,arabic,1", "5,A,greek,1", "5,A,arabic,-1"})
        EXPECT_FALSE(DocumentManager::ParseSectionOption(bad, s, error)) << bad;
}

}  // namespace
}  // namespace doctest
