// Each document's link data, its command, and its form in a document file.
#include "host/app/Database.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/UIFlags.h"
#include "store/QLDocumentDataFormat.h"
#include "store/api/IQLDocumentData.h"
#include "tests/store/StoreFixture.h"

namespace {

// Fixture that gives each test a fresh database named "Documents" holding two document objects.
// Having two lets a test check that a change made to one document does not reach the other.
// TearDown releases the database before the base teardown, the reverse of the order in SetUp.
class DocumentData : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        docs_ = std::make_unique<Database>(PMString("Documents"));
        first_ = UIDRef(docs_.get(), docs_->NewObject(kDocBoss));
        second_ = UIDRef(docs_.get(), docs_->NewObject(kDocBoss));
    }
    void TearDown() override {
        docs_.reset();
        StoreFixture::TearDown();
    }
    // Queries the document-data interface anew on every call. As a temporary, the InterfacePtr is
    // released at the end of the full expression, so holding the result across calls is not
    // needed.
    static InterfacePtr<IQLDocumentData> Data(const UIDRef& doc) { return InterfacePtr<IQLDocumentData>(doc, UseDefaultIID()); }

    std::unique_ptr<Database> docs_;
    UIDRef first_, second_;
};

TEST_F(DocumentData, EachDocumentHoldsItsOwnAndTheCommandChangesOnlyItsItem) {
    ASSERT_TRUE(Data(first_));
    // A document never touched by the command starts with -1 for both ids and an empty name.
    EXPECT_EQ(Data(first_)->GetProjectID(), -1);
    EXPECT_EQ(Data(first_)->GetStatusID(), -1);
    EXPECT_EQ(Data(first_)->GetDocumentName(), PMString(""));

    // The command carries its own IQLDocumentData. The values are set on that data and then
    // applied to the document named in the item list when the command is processed.
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kQLSetDocumentDataCmdBoss));
    InterfacePtr<IQLDocumentData> data(cmd, UseDefaultIID());
    data->SetProjectID(42);
    data->SetStatusID(3);
    data->SetDocumentName("Flyer_v2.pdf");
    // Only first_ is targeted, so the checks below on second_ must still see the defaults.
    cmd->SetItemList(UIDList(first_));
    EXPECT_EQ(CmdUtils::ProcessCommand(cmd), kSuccess);

    EXPECT_EQ(Data(first_)->GetProjectID(), 42);
    EXPECT_EQ(Data(first_)->GetStatusID(), 3);
    EXPECT_EQ(Data(first_)->GetDocumentName(), PMString("Flyer_v2.pdf"));
    EXPECT_EQ(Data(second_)->GetProjectID(), -1);
    EXPECT_EQ(Data(second_)->GetDocumentName(), PMString(""));

    // With no item list the command has nothing to change and reports kFailure. The settings
    // command instead falls back to the session's workspace.
    InterfacePtr<ICommand> noTarget(CmdUtils::CreateCommand(kQLSetDocumentDataCmdBoss));
    EXPECT_EQ(CmdUtils::ProcessCommand(noTarget), kFailure) << "no document to change";
}

TEST_F(DocumentData, SerialisedFormRestoresTheValues) {
    // Extreme and awkward values: INT32_MIN, a real newline, a backslash followed by a literal n,
    // a non-ASCII letter and a trailing carriage return. All must survive the text form unchanged.
    Data(first_)->SetProjectID(INT32_MIN);
    Data(first_)->SetStatusID(7);
    Data(first_)->SetDocumentName("Fly\ner \\n = ü.pdf\r");
    const std::string text = QLDocumentDataFormat::Serialize(*Data(first_));

    std::string error;
    // Deserialising into second_ shows the values come from the text alone, not from the object
    // that produced it.
    ASSERT_TRUE(QLDocumentDataFormat::Deserialize(text, *Data(second_), error)) << error;
    EXPECT_EQ(Data(second_)->GetProjectID(), INT32_MIN);
    EXPECT_EQ(Data(second_)->GetStatusID(), 7);
    EXPECT_EQ(Data(second_)->GetDocumentName(), PMString("Fly\ner \\n = ü.pdf\r"));

    // Damaged text: an error, and the document keeps what it has.
    for (const char* bad : {"", "QuillonDocumentData 1\nProjectID=1\n", "QuillonDocumentData 2\nEnd\n",
                            "QuillonDocumentData 1\nStatusID=x\nEnd\n", "QuillonSettings 1\nEnd\n",
                            "QuillonDocumentData 1\nDocumentName=a\\\nEnd\n"}) {
        // StatusID was set to 7 by the round trip above. It is checked after every failed read to
        // show that a rejected text leaves the target's earlier values in place.
        SCOPED_TRACE(bad);
        error.clear();
        EXPECT_FALSE(QLDocumentDataFormat::Deserialize(bad, *Data(second_), error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(Data(second_)->GetStatusID(), 7);
    }
}

}  // namespace

namespace {

// The link travels with the document file: the command marks the document
// modified, and saving and reopening restores the three values.
TEST_F(StoreFixture, DocumentLinkIsSavedWithTheDocumentFile) {
    // Uses the host's document manager rather than the fixture's bare database, so the real new,
    // save, close and open path runs.
    DocumentManager& docs = host_->GetDocumentManager();
    DocumentManager::NewDocumentOptions options;
    options.name = PMString("Linked.indd");
    options.pageCount = 3;
    const UIDRef doc = docs.New(options).doc;
    ASSERT_TRUE(doc.IsValid());
    const std::string path = (dir_ / "Linked.indd").string();
    // The document gets a path in the test folder first. The later Save then writes to that known
    // path, and Open can read it back from there.
    ASSERT_TRUE(docs.SaveAs(doc, IDFile(path), kSuppressUI).ok());

    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kQLSetDocumentDataCmdBoss));
    InterfacePtr<IQLDocumentData> data(cmd, UseDefaultIID());
    data->SetProjectID(101);
    data->SetStatusID(2);
    data->SetDocumentName("Linked_1-3.pdf");
    cmd->SetItemList(UIDList(doc));
    ASSERT_EQ(CmdUtils::ProcessCommand(cmd), kSuccess);
    // The command must mark the document modified; otherwise a save could skip writing the new
    // link values.
    EXPECT_TRUE(InterfacePtr<IDocument>(doc, UseDefaultIID())->IsModified());

    ASSERT_TRUE(docs.Save(doc, kSuppressUI).ok());
    ASSERT_TRUE(docs.Close(doc, kSuppressUI).ok());
    // Reopening from the path gives a new reference, so the three values checked below can only
    // have come from the saved file.
    const UIDRef reopened = docs.Open(IDFile(path)).doc;
    InterfacePtr<IQLDocumentData> back(reopened, UseDefaultIID());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetProjectID(), 101);
    EXPECT_EQ(back->GetStatusID(), 2);
    EXPECT_EQ(back->GetDocumentName(), PMString("Linked_1-3.pdf"));
}

}  // namespace
