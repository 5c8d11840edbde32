// The status change proposed when a linked document opens, and the check for
// a copied document that runs before it, against qlserver.
#include "host/sdk/IDocument.h"
#include "host/sdk/IPanelMgr.h"
#include "host/sdk/UIServices.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "store/api/IQLDocumentData.h"
#include "tests/docopen/DocOpenTest.h"

namespace {

// A 12-page project Brochure (401) and a second status named First Proof.
const char* const kData =
    "project 401 2 1,2,3,4,7 1-12 Brochure | BRO\n"
    "status 7 0 0 First Proof | The same name as status 2\n";

}  // namespace

class StatusChange : public DocOpenTest {
protected:
    void SetUp() override {
        DocOpenTest::SetUp();
        StartServer(kData);
        Settings()->SetChangeStatusOnOpen(kTrue);
        Settings()->SetChangeStatusTo(PMString("Approved"));
    }
};

TEST_F(StatusChange, OKSendsTheStatusOfAllPages) {
    const auto file = MakeDocumentFile("Brochure.indd", 12, 401, "Brochure.indd");
    alerts_.answers = {"OK"};
    Open(file);
    ASSERT_EQ(Questions(), std::vector<std::string>{"Page 1-12 in Brochure will now change status to Approved."});
    // The project's name comes from the cached projects document: no panel
    // is made (and no tree built) to learn it.
    EXPECT_FALSE(QLPanelUtils::IsPanelMade());
    const AlertRequest& question = alerts_.shown.front();
    EXPECT_EQ(question.defaultButton, 2);
    EXPECT_EQ(question.buttons[0].GetUTF8String(), "OK");
    EXPECT_EQ(question.buttons[1].GetUTF8String(), "Cancel");
    EXPECT_EQ(question.iconID, 4);
    ASSERT_EQ(StatusRequests().size(), 1u);
    EXPECT_NE(StatusRequests()[0].find("ProjectID=401&PageNumbers=1-12&StatusID=4"), std::string::npos)
        << StatusRequests()[0];
    EXPECT_NE(ServerState().find("statuschange 401 4 1-12 designer"), std::string::npos);
}

TEST_F(StatusChange, PrefixedSectionsAreShownByNameAndSentByPosition) {
    // Pi..Piv, then A1..A8: the question names the pages as the document
    // shows them, the request counts them from 1.
    const auto file = MakeDocumentFile("Brochure.indd", 12, 401, "Brochure.indd",
                                       {PageSection{1, PMString("P"), PageNumberStyle::kRomanLower, 1},
                                        PageSection{5, PMString("A"), PageNumberStyle::kArabic, 1}});
    alerts_.answers = {"OK"};
    Open(file);
    EXPECT_EQ(Questions(),
              std::vector<std::string>{"Page Pi,Pii,Piii,Piv,A1-A8 in Brochure will now change status to Approved."});
    ASSERT_EQ(StatusRequests().size(), 1u);
    EXPECT_NE(StatusRequests()[0].find("ProjectID=401&PageNumbers=1-12&StatusID=4"), std::string::npos)
        << StatusRequests()[0];
    EXPECT_NE(ServerState().find("statuschange 401 4 1-12 designer"), std::string::npos);
}

TEST_F(StatusChange, CancelSendsNothing) {
    const auto file = MakeDocumentFile("Brochure.indd", 12, 401, "Brochure.indd");
    alerts_.answers = {"Cancel"};
    Open(file);
    EXPECT_EQ(Questions().size(), 1u);
    EXPECT_TRUE(StatusRequests().empty());
}

// The status question asks for the code the send dialog would select at
// first for the configured name: of the project's statuses 2 and 7, both
// named First Proof, the last; letter case aside, as in the dialog. (Ids 2
// and 7 written one after the other would ask for status 27.)
TEST_F(StatusChange, TheCodeIsTheOneTheSendDialogWouldSelect) {
    const struct {
        const char* name;
        const char* id;
    } cases[] = {
        {"First Proof", "7"},
        {"first proof", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings()->SetChangeStatusTo(PMString(c.name));
        const auto file = MakeDocumentFile("Brochure.indd", 12, 401, "Brochure.indd");
        alerts_.answers = {"OK"};
        const size_t before = StatusRequests().size();
        const UIDRef doc = Open(file);
        ASSERT_EQ(StatusRequests().size(), before + 1);
        EXPECT_NE(StatusRequests().back().find(std::string("&StatusID=") + c.id + "\t"), std::string::npos)
            << StatusRequests().back();
        Close(doc);
    }
    EXPECT_NE(ServerState().find("statuschange 401 7 1-12 designer"), std::string::npos);
}

TEST_F(StatusChange, NoMatchingStatusStillAsksAndTheServerRefuses) {
    Settings()->SetChangeStatusTo(PMString("Printed"));
    const auto file = MakeDocumentFile("Brochure.indd", 12, 401, "Brochure.indd");
    alerts_.answers = {"OK"};
    Open(file);
    EXPECT_EQ(Questions(), std::vector<std::string>{"Page 1-12 in Brochure will now change status to Printed."});
    ASSERT_EQ(StatusRequests().size(), 1u);
    EXPECT_NE(StatusRequests()[0].find("&StatusID=\t"), std::string::npos) << StatusRequests()[0];
    EXPECT_EQ(alerts_.shown.back().kind, CAlert::kError);
    EXPECT_EQ(ServerState().find("statuschange 401"), std::string::npos);
}

TEST_F(StatusChange, NothingAskedWhenOffUnlinkedNotInTheTreeOrNew) {
    struct Case {
        const char* name;
        bool on;
        int32 project;
    };
    for (const Case& c : {Case{"off", false, 401}, Case{"unlinked", true, -1}, Case{"not in the tree", true, 999}}) {
        SCOPED_TRACE(c.name);
        Settings()->SetChangeStatusOnOpen(c.on ? kTrue : kFalse);
        const auto file = MakeDocumentFile(std::string(c.name) + ".indd", 4, c.project, std::string(c.name) + ".indd");
        Open(file);
        EXPECT_TRUE(Questions().empty());
    }
    Settings()->SetChangeStatusOnOpen(kTrue);
    const UIDRef fresh = NewDocument("Fresh.indd", 4);
    InterfacePtr<IQLDocumentData> data(fresh, UseDefaultIID());
    EXPECT_TRUE(Questions().empty());
    EXPECT_TRUE(StatusRequests().empty());
}

// The copied-document check: a linked document whose file name is not the
// one recorded at its last send is a copy and loses its link (and so gets no
// status question).
TEST_F(StatusChange, CopiedDocumentIsToldAndUnlinked) {
    struct Case {
        const char* fileName;
        int32 project;
        const char* sentName;
        bool copy;
    };
    const Case cases[] = {
        {"Renamed copy.indd", 401, "Brochure.indd", true},
        {"brochure.indd", 401, "Brochure.indd", true},  // letter case counts
        {"Brochure.indd", 401, "Brochure.indd", false},
        {"Unlinked.indd", -1, "Brochure.indd", false},
        {"Never sent.indd", 401, "", false},
    };
    Settings()->SetChangeStatusOnOpen(kTrue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        alerts_.shown.clear();
        alerts_.answers = {"Cancel"};
        const UIDRef doc = Open(MakeDocumentFile(c.fileName, 12, c.project, c.sentName));
        InterfacePtr<IQLDocumentData> data(doc, UseDefaultIID());
        ASSERT_TRUE(data);
        if (c.copy) {
            ASSERT_FALSE(alerts_.shown.empty());
            EXPECT_EQ(alerts_.shown.front().kind, CAlert::kInformation);
            EXPECT_EQ(alerts_.shown.front().messageKey.GetUTF8String(), "0x6c2d1kQLUICopiedDocAlert");
            EXPECT_EQ(data->GetProjectID(), -1);
            EXPECT_EQ(data->GetStatusID(), -1);
            EXPECT_EQ(data->GetDocumentName().GetUTF8String(), "");
            EXPECT_TRUE(Questions().empty());
        } else {
            for (const AlertRequest& alert : alerts_.shown) EXPECT_NE(alert.kind, CAlert::kInformation);
            EXPECT_EQ(data->GetProjectID(), c.project);
            EXPECT_EQ(data->GetDocumentName().GetUTF8String(), c.sentName);
        }
        alerts_.answers.clear();
        Close(doc);
    }
}

TEST_F(StatusChange, WithThePanelMadeTheNameComesFromItsTree) {
    InterfacePtr<IPanelMgr> panels(UIServices::QueryPanelMgr());
    ASSERT_TRUE(panels);
    ASSERT_EQ(panels->ShowPanelByWidgetID(kQLUIPanelWidgetID), kSuccess);
    ASSERT_TRUE(QLPanelUtils::IsPanelMade());
    const auto file = MakeDocumentFile("Brochure.indd", 12, 401, "Brochure.indd");
    alerts_.answers = {"Cancel"};
    Open(file);
    EXPECT_EQ(Questions(), std::vector<std::string>{"Page 1-12 in Brochure will now change status to Approved."});
    EXPECT_TRUE(StatusRequests().empty());
}
