// The job ticket for an InDesign Server hot folder: one element with its
// attributes in order, page names as the host shows them, UTF-8 throughout,
// tickets replacing each other, and paths of any length.
#include <xercesc/dom/DOM.hpp>

#include <fstream>
#include <sstream>

#include "host/sdk/IDocument.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/InterfacePtr.h"
#include "quillonui/xml/QLXmlDataHandling.h"
#include "quillonui/common/XMLStringUtils.h"
#include "tests/activity/ActivityTest.h"
#include "tests/support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

// A ticket as it is written, after the XML declaration.
std::string Ticket(const std::string& name, const std::string& path, const std::string& project,
                   const std::string& status, const std::string& pages) {
    // Attributes come in a fixed order with the values inserted verbatim, so a caller passes text
    // already escaped as the writer escapes it.
    return "<reduriractivate type=\"indesign\" name=\"" + name + "\" path=\"" + path + "\" projectcode=\"" + project +
           "\" statusid=\"" + status + "\" newitemcode=\"" + pages + "\"/>";
}

// No line break follows the declaration: the element comes right after it in the file.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>";

class JobTicketTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        hotFolder_ = Temp() / "hot";
        fs::create_directories(hotFolder_);
        // Pi..Piv (roman, prefix P), then A1..A8.
        book_ = NewDocument("Book.indd", 12,
                            {PageSection{1, PMString("P"), PageNumberStyle::kRomanLower, 1},
                             PageSection{5, PMString("A"), PageNumberStyle::kArabic, 1}});
    }

    // The pages at these positions (1 for the first) of the book.
    UIDList Pages(std::initializer_list<int32> positions) const {
        InterfacePtr<IPageList> pages(book_, UseDefaultIID());
        UIDList list(book_.GetDataBase());
        // Positions start at 1 while GetNthPageUID counts from 0. Position 7 is the third page of
        // the arabic section that begins at page 5, so its name is A3.
        for (int32 p : positions) list.Append(pages->GetNthPageUID(p - 1));
        return list;
    }

    // ExportXML answers nonzero on success; the project and status default to P17 and 3.
    bool Write(const fs::path& ticket, const std::string& documentPath, const std::string& name, const UIDList& pages,
               const std::string& project = "P17", const std::string& status = "3") {
        QLXmlDataHandling writer;
        InterfacePtr<IDocument> document(book_, UseDefaultIID());
        return writer.ExportXML(PMString(ticket.string()), PMString(documentPath), PMString(name), document, pages,
                                PMString(project), PMString(status)) != 0;
    }

    fs::path hotFolder_;
    UIDRef book_;
};

TEST_F(JobTicketTest, OneElementWithItsAttributesInOrderAndThePageNamesTheHostShows) {
    const fs::path ticket = hotFolder_ / "Book.xml";
    const struct {
        const char* what;
        std::initializer_list<int32> pages;
        const char* names;
    } cases[] = {
        {"pages 1, 2 and 5: three names, two commas", {1, 2, 5}, "Pi,Pii,A1"},
        {"one page: no comma", {7}, "A3"},
        {"list order is kept", {12, 1}, "A8,Pi"},
        {"no page", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rewrites the same file. Names are joined by commas with none after the last,
        // and no page gives an empty newitemcode.
        ASSERT_TRUE(Write(ticket, "/Volumes/Work/Book.indd", "Flyer.indd", Pages(c.pages)));
        EXPECT_EQ(qltest::ReadText(ticket),
                  kDeclaration + Ticket("Flyer.indd", "/Volumes/Work/Book.indd", "P17", "3", c.names));
    }
    // No alert is shown for any of the successful writes.
    EXPECT_TRUE(alerts_.shown.empty());
}

TEST_F(JobTicketTest, NonASCIITextIsWrittenAndDeclaredAsUTF8AndMarkupIsEscaped) {
    const std::string folder = "Ordner \xC3\xA4 \xE6\x9D\xB1\xE4\xBA\xAC";  // "Ordner ä 東京"
    fs::create_directories(hotFolder_ / folder);
    const fs::path ticket = hotFolder_ / folder / "Prospekt K\xC3\xB6ln.xml";
    const std::string documentPath = "/Users/j\xC3\xB6rg/" + folder + "/Prospekt K\xC3\xB6ln.indd";
    // In the name, <, & and " are escaped while > is kept as it is; the path, the project and a
    // status containing a comma are written as given.
    ASSERT_TRUE(Write(ticket, documentPath, "Prospekt K\xC3\xB6ln \xE2\x80\x93 <A&B> \"1\".indd", Pages({1}),
                      "Caf\xC3\xA9", "1,2"));
    EXPECT_EQ(qltest::ReadText(ticket),
              kDeclaration + Ticket("Prospekt K\xC3\xB6ln \xE2\x80\x93 &lt;A&amp;B> &quot;1&quot;.indd",
                                    documentPath, "Caf\xC3\xA9", "1,2", "Pi"));

    // A parser reads the same texts back.
    QLXmlDataHandling reader;
    // Parsing the ticket gives back the original texts, so both the escaping and the UTF-8
    // encoding round-trip.
    reader.InitializeDOMnode(ticket.string());
    ASSERT_FALSE(reader.IsParseFailed());
    const xercesc::DOMElement* root = reader.GetDocumentElement();
    EXPECT_EQ(XMLStringUtils::ToUTF8(root->getAttribute(u"path")), documentPath);
    EXPECT_EQ(XMLStringUtils::ToUTF8(root->getAttribute(u"name")),
              "Prospekt K\xC3\xB6ln \xE2\x80\x93 <A&B> \"1\".indd");
}

TEST_F(JobTicketTest, ACharacterNoXMLCanHoldFailsTheTicketAndLeavesTheOldOne) {
    const fs::path ticket = hotFolder_ / "Book.xml";
    ASSERT_TRUE(Write(ticket, "/Work/Book.indd", "Book.indd", Pages({1})));
    const std::string before = qltest::ReadText(ticket);
    // A control byte in the name makes the export answer false, and the earlier ticket keeps its
    // bytes; the parser's message is shown once as an information alert.
    EXPECT_FALSE(Write(ticket, "/Work/Book.indd", "Bo\x01ok.indd", Pages({2})));
    EXPECT_EQ(qltest::ReadText(ticket), before);
    ASSERT_EQ(alerts_.shown.size(), 1u);
    EXPECT_EQ(alerts_.shown[0].kind, CAlert::kInformation);
    EXPECT_EQ(alerts_.shown[0].message.GetUTF8String(),
              "Line No = 0 Col No = 0 Error Msg = invalid or illegal XML character");
}

TEST_F(JobTicketTest, ASecondTicketForTheSameDocumentReplacesTheFirst) {
    const fs::path ticket = hotFolder_ / "Book.xml";
    ASSERT_TRUE(Write(ticket, "/Work/Book.indd", "Book.indd", Pages({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), "P1",
                      "1"));
    // The second ticket takes the first one's place, and no other file is left in the hot folder.
    ASSERT_TRUE(Write(ticket, "/Work/Book.indd", "Book.indd", Pages({2}), "P2", "2"));
    EXPECT_EQ(qltest::ReadText(ticket), kDeclaration + Ticket("Book.indd", "/Work/Book.indd", "P2", "2", "Pii"));
    EXPECT_EQ(std::distance(fs::directory_iterator(hotFolder_), fs::directory_iterator()), 1);
}

TEST_F(JobTicketTest, PathsOfAnyLengthAreWrittenWhole) {
    fs::path folder = hotFolder_;
    // Eight levels of 40 letters each add 8 × 41 = 328 characters, so the ticket path passes 300.
    for (int i = 0; i < 8; ++i) folder /= std::string(40, static_cast<char>('a' + i));
    fs::create_directories(folder);
    const fs::path ticket = folder / "Book.xml";
    const std::string documentPath = folder.string() + "/Book.indd";
    ASSERT_GT(ticket.string().size(), 300u);
    ASSERT_TRUE(Write(ticket, documentPath, "Book.indd", Pages({5})));
    EXPECT_EQ(qltest::ReadText(ticket), kDeclaration + Ticket("Book.indd", documentPath, "P17", "3", "A1"));
}

TEST_F(JobTicketTest, AHotFolderThatIsMissingGivesFalseAndNoFile) {
    const fs::path ticket = Temp() / "missing" / "Book.xml";
    // The writer does not create a missing hot folder: it answers false and no file appears.
    EXPECT_FALSE(Write(ticket, "/Work/Book.indd", "Book.indd", Pages({1})));
    EXPECT_FALSE(fs::exists(ticket));
}

}  // namespace
