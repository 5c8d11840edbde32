// Scribus documents in the host: opening a .sla, its links and data, writing
// it back in place, and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/app/HostApplication.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/ILinkManager.h"
#include "host/sdk/ILinkResource.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/ISectionList.h"
#include "host/sdk/ISpreadList.h"
#include "host/sdk/IXMPMetadata.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/LinkFacade.h"
#include "host/sdk/LinkResourceQuery.h"
#include "host/sdk/URIUtils.h"
#include "host/sdk/UIFlags.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace {

namespace fs = std::filesystem;
using qltest::ReadText;
using qltest::WriteText;

// tests/sla/data (QL_TEST_DATA_DIR is tests/data).
const fs::path kData = fs::path(QL_TEST_DATA_DIR).parent_path() / "sla" / "data";
// Namespace of the activity log; AddActivity and Activity register it under "qt" and build the
// array name from the prefix the metadata hands back, not from "qt" itself.
constexpr const char* kNS = "http://ns.quillon.example/test/";

// Takes the place of the alert dialog: every message is kept in UTF-8 and every alert is answered
// with 1, so nothing waits for a user.
class AlertRecorder : public IAlertSink {
public:
    int16 ShowAlert(const AlertRequest& r) override {
        messages.push_back(r.message.GetUTF8String());
        return 1;
    }
    std::vector<std::string> messages;
};

class SlaDocumentTest : public ::testing::Test {
protected:
    // The recorder goes in first and the previous sink is kept for TearDown. Brochure.sla is
    // copied into work/ so saves never touch the checked-in data, and original_ keeps its bytes
    // for comparison. The linked files are written beside it, one with a space and one with an
    // ampersand in its name; missing.tif is never created.
    void SetUp() override {
        previousAlerts_ = SetAlertSink(&alerts_);
        original_ = ReadText(kData / "Brochure.sla");
        sla_ = dir_ / "work" / "Brochure.sla";
        WriteText(sla_, original_);
        WriteText(dir_ / "work" / "images" / "logo.png", "logo");
        WriteText(dir_ / "work" / "images" / "photo one.jpg", "photo");
        WriteText(dir_ / "shared" / "map & plan.png", "map");
    }
    void TearDown() override { SetAlertSink(previousAlerts_); }

    DocumentManager& Docs() { return host_.GetDocumentManager(); }
    // A failed open is only an expectation, so the returned doc may be empty and later steps fail
    // on their own.
    UIDRef Open(const fs::path& file) {
        const auto r = Docs().Open(IDFile(file.string()));
        EXPECT_TRUE(r.ok()) << r.message;
        return r.doc;
    }
    static std::vector<std::string> Names(const UIDRef& doc) {
        InterfacePtr<IPageList> pages(doc, UseDefaultIID());
        std::vector<std::string> names;
        for (int32 i = 0; i < pages->GetPageCount(); ++i)
            names.push_back(pages->GetPageName(pages->GetNthPageUID(i), kTrue).GetUTF8String());
        return names;
    }
    // "PATH STATE" of every link resource, in order.
    static std::vector<std::string> Links(const UIDRef& doc) {
        InterfacePtr<ILinkManager> links(doc, UseDefaultIID());
        UIDList resources(links->GetDataBase());
        links->QueryResourceUIDs(LinkResourceQuery(), resources);
        std::vector<std::string> out;
        for (int32 i = 0; i < resources.Length(); ++i) {
            InterfacePtr<ILinkResource> r(UIDRef(links->GetDataBase(), resources[i]), UseDefaultIID());
            IDFile file;
            URIUtils::URIToIDFile(r->GetURI(), file);
            // Any state other than normal or missing is written as "outofdate".
            const auto state = r->GetState();
            out.push_back(file.GetPath() + " " +
                          (state == ILinkResource::kNormal ? "normal" : state == ILinkResource::kMissing ? "missing" : "outofdate"));
        }
        return out;
    }
    // Uses the same query and order as Links, so index 1 is the photo and 0 the logo.
    static UIDRef Resource(const UIDRef& doc, int32 index) {
        InterfacePtr<ILinkManager> links(doc, UseDefaultIID());
        UIDList resources(links->GetDataBase());
        links->QueryResourceUIDs(LinkResourceQuery(), resources);
        return UIDRef(links->GetDataBase(), resources[index]);
    }
    static void AddActivity(const UIDRef& doc, const std::string& entry) {
        InterfacePtr<IXMPMetadata> xmp(doc, UseDefaultIID());
        PMString prefix;
        // A failed ASSERT returns from this helper only, not from the test.
        ASSERT_TRUE(xmp->RegisterNamespace(PMString(kNS), PMString("qt"), prefix));
        ASSERT_TRUE(xmp->AppendArrayItem(PMString(kNS), prefix + PMString("log"), PMString(entry),
                                         IXMPMetadata::kArrayOrdered, 0));
    }
    static std::vector<std::string> Activity(const UIDRef& doc) {
        InterfacePtr<IXMPMetadata> xmp(doc, UseDefaultIID());
        PMString prefix;
        xmp->RegisterNamespace(PMString(kNS), PMString("qt"), prefix);
        std::vector<std::string> out;
        for (int32 i = 0; i < xmp->CountArrayItems(PMString(kNS), prefix + PMString("log")); ++i) {
            PMString v;
            xmp->GetArrayItem(PMString(kNS), prefix + PMString("log"), i, v);
            out.push_back(v.GetUTF8String());
        }
        return out;
    }
    std::string Dir() const { return dir_.string(); }

    // Declaration order matters: temp_ is built before dir_ reads its path, and host_, built last,
    // is destroyed first, before temp_.
    AlertRecorder alerts_;
    IAlertSink* previousAlerts_ = nullptr;
    qltest::TempDir temp_{"qlsla"};
    // Normalised so Dir() plus a relative part equals the paths Links reports.
    fs::path dir_ = fs::path(temp_.Path()).lexically_normal();
    fs::path sla_;
    std::string original_;
    HostApplication host_;
};

TEST_F(SlaDocumentTest, OpensPagesSectionsSpreadsAndLinks) {
    const UIDRef doc = Open(sla_);
    InterfacePtr<IDocument> d(doc, UseDefaultIID());
    EXPECT_EQ(d->GetName().GetUTF8String(), "Brochure.sla");
    EXPECT_FALSE(d->IsModified());
    EXPECT_TRUE(d->GetFacingPages());
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"i", "ii", "1", "2", "3", "4"}));
    InterfacePtr<ISectionList> sections(doc, UseDefaultIID());
    EXPECT_EQ(sections->GetSectionCount(), 2);
    InterfacePtr<ISpreadList> spreads(doc, UseDefaultIID());
    // Two sections give the names i, ii, then 1 to 4.
    EXPECT_EQ(spreads->GetSpreadCount(), 4);  // 1, 2-3, 4-5, 6

    // The page-range text reads and writes the names Scribus shows.
    InterfacePtr<IPageList> pages(doc, UseDefaultIID());
    UIDList list(doc.GetDataBase());
    ASSERT_TRUE(pages->PagesFromRangeText(PMString("ii-2"), kPageRangeDefaultRules, list));
    // "ii-2" spans ii, 1 and 2, and RangeTextOf turns the same list back into the same text.
    EXPECT_EQ(list.Length(), 3);
    EXPECT_EQ(pages->RangeTextOf(list).GetUTF8String(), "ii-2");

    // One resource per file, relative paths from the document's folder,
    // masters and groups included; Scribus keeps no stamp, so the files are
    // taken as placed.
    EXPECT_EQ(Links(doc), (std::vector<std::string>{Dir() + "/work/images/logo.png normal",
                                                    Dir() + "/work/images/photo one.jpg normal",
                                                    Dir() + "/shared/map & plan.png normal",
                                                    "/nonexistent/quillon/missing.tif missing"}));
    InterfacePtr<ILinkManager> links(doc, UseDefaultIID());
    UIDList all(links->GetDataBase());
    links->GetLinks(all);
    // Five placements but four resources: the photo is placed twice, which is why both placements
    // are checked after relinking.
    EXPECT_EQ(all.Length(), 5);
}

TEST_F(SlaDocumentTest, ChosenByContentNotByExtension) {
    WriteText(dir_ / "scribus.indd", original_);
    const UIDRef doc = Open(dir_ / "scribus.indd");
    EXPECT_EQ(Names(doc).size(), 6u);
    WriteText(dir_ / "host.sla", "QUILLON-LAYOUT 1\npages 2\n");
    EXPECT_EQ(Names(Open(dir_ / "host.sla")).size(), 2u);
}

TEST_F(SlaDocumentTest, SaveKeepsEveryByteItDoesNotOwn) {
    const UIDRef doc = Open(sla_);
    InterfacePtr<IDocument>(doc, UseDefaultIID())->SetModified(kTrue);
    ASSERT_TRUE(Docs().Save(doc, kSuppressUI).ok());
    // The only change: the link stamps, one line per file.
    std::string saved = ReadText(sla_);
    const size_t at = saved.find("\n            <ItemAttribute Name=\"quillon-link-stamps\" Type=\"string\" Value=\"");
    ASSERT_NE(at, std::string::npos) << saved;
    // The found text starts at the line break before the element, and end adds 2 to take in "/>",
    // so erasing it removes the added line too; the rest must then equal the original byte for
    // byte.
    const size_t end = saved.find("/>", at) + 2;
    const std::string element = saved.substr(at, end - at);
    EXPECT_NE(element.find("/work/images/logo.png&#10;"), std::string::npos) << element;
    // The missing file also gets a line of its own, between two encoded newlines.
    EXPECT_NE(element.find("&#10;- /nonexistent/quillon/missing.tif&#10;"), std::string::npos) << element;
    saved.erase(at, end - at);
    EXPECT_EQ(saved, original_);
}

TEST_F(SlaDocumentTest, ActivityAndStampsSurviveAndRelinkRewritesPfile) {
    UIDRef doc = Open(sla_);
    AddActivity(doc, "sent 1");
    // The photo moves to another folder, whose name needs escaping.
    const fs::path moved = dir_ / "work" / "new ü & ' %20 \" folder" / "photo one.jpg";
    WriteText(moved, "photo");
    URI uri;
    ASSERT_TRUE(URIUtils::IDFileToURI(IDFile(moved.string()), uri));
    ASSERT_EQ(LinkFacade::RelinkResource(Resource(doc, 1), uri), kSuccess);
    ASSERT_TRUE(Docs().Save(doc, kSuppressUI).ok()) << alerts_.messages.size();
    const std::string saved = ReadText(sla_);
    // PFILE is relative to work/: & and " are escaped, the apostrophe stays bare inside double
    // quotes, and %20 is kept as typed, not decoded.
    EXPECT_NE(saved.find("PFILE=\"new ü &amp; ' %20 &quot; folder/photo one.jpg\""), std::string::npos);
    EXPECT_NE(saved.find("PFILE=\"../shared/map &amp; plan.png\""), std::string::npos);  // untouched
    EXPECT_EQ(saved.find("images/photo one.jpg"), std::string::npos);                    // both placements
    // Another attribute holding an ampersand survives, still escaped.
    EXPECT_NE(saved.find("Value=\"Meyer &amp; Söhne\""), std::string::npos);
    EXPECT_NE(saved.find("<ItemAttribute Name=\"quillon-data:XMPPacket\""), std::string::npos);

    ASSERT_TRUE(Docs().Close(doc, kSuppressUI).ok());
    doc = Open(sla_);
    EXPECT_EQ(Activity(doc), std::vector<std::string>{"sent 1"});
    EXPECT_EQ(Links(doc)[1], moved.string() + " outofdate");  // relinked, not yet updated
    // Changing the map after reopening makes it out of date, which shows its stamp was read back
    // from the file.
    WriteText(dir_ / "shared" / "map & plan.png", "a changed map");
    EXPECT_EQ(Links(doc)[2], Dir() + "/shared/map & plan.png outofdate");  // the stamp was kept

    // Saved elsewhere, relative paths are made from the new folder.
    fs::create_directories(dir_ / "copy");
    ASSERT_TRUE(Docs().SaveAs(doc, IDFile((dir_ / "copy" / "B.sla").string()), kSuppressUI).ok());
    const std::string copy = ReadText(dir_ / "copy" / "B.sla");
    EXPECT_NE(copy.find("PFILE=\"../shared/map &amp; plan.png\""), std::string::npos);
    EXPECT_NE(copy.find("PFILE=\"../work/images/logo.png\""), std::string::npos);
    // The missing file keeps its absolute path in the copy.
    EXPECT_NE(copy.find("PFILE=\"/nonexistent/quillon/missing.tif\""), std::string::npos);
}

TEST_F(SlaDocumentTest, ValuesInSingleQuotesStayWellFormed) {
    std::string text = original_;
    // 23 is the length of PFILE="images/logo.png" with both quotes, so exactly that attribute is
    // switched to single quotes.
    text.replace(text.find("PFILE=\"images/logo.png\""), 23, "PFILE='images/logo.png'");
    WriteText(sla_, text);
    UIDRef doc = Open(sla_);
    const fs::path moved = dir_ / "it's here" / "logo.png";
    WriteText(moved, "logo");
    URI uri;
    ASSERT_TRUE(URIUtils::IDFileToURI(IDFile(moved.string()), uri));
    ASSERT_EQ(LinkFacade::RelinkResource(Resource(doc, 0), uri), kSuccess);
    ASSERT_TRUE(Docs().Save(doc, kSuppressUI).ok());
    // The single-quote delimiter is kept, so the apostrophe in the new folder name is escaped as
    // &apos; this time.
    EXPECT_NE(ReadText(sla_).find("PFILE='../it&apos;s here/logo.png'"), std::string::npos);
    ASSERT_TRUE(Docs().Close(doc, kSuppressUI).ok());
    doc = Open(sla_);
    EXPECT_EQ(Links(doc)[0], moved.string() + " outofdate");
}

TEST_F(SlaDocumentTest, AnOutsideChangeIsNeverOverwritten) {
    const UIDRef doc = Open(sla_);
    AddActivity(doc, "sent 1");
    const std::string scribusSaved = original_ + "<!-- saved by Scribus -->\n";
    WriteText(sla_, scribusSaved);
    // kMinimalUI, unlike kSuppressUI elsewhere, lets the refusal reach the recorder as exactly one
    // alert.
    const auto r = Docs().Save(doc, kMinimalUI);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.message.find("was changed by another program"), std::string::npos) << r.message;
    EXPECT_EQ(alerts_.messages.size(), 1u);
    // The file on disk still holds the outside change, and the document stays modified so the edit
    // is not lost.
    EXPECT_EQ(ReadText(sla_), scribusSaved);
    InterfacePtr<IDocument> d(doc, UseDefaultIID());
    EXPECT_TRUE(d->IsModified());
}

TEST_F(SlaDocumentTest, PagesAndFacingPagesAreScribusBusiness) {
    const UIDRef doc = Open(sla_);
    InterfacePtr<IPageList> pages(doc, UseDefaultIID());
    ASSERT_TRUE(pages->SetPageCount(8));
    auto r = Docs().Save(doc, kSuppressUI);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.message.find("page count changed from 6 to 8"), std::string::npos) << r.message;
    // The page count is put back to 6 first, so the second refusal comes from the facing-pages
    // change alone; after both refusals the file is unchanged.
    ASSERT_TRUE(pages->SetPageCount(6));
    InterfacePtr<IDocument>(doc, UseDefaultIID())->SetFacingPages(kFalse);
    r = Docs().Save(doc, kSuppressUI);
    EXPECT_NE(r.message.find("facing pages"), std::string::npos) << r.message;
    EXPECT_EQ(ReadText(sla_), original_);
}

TEST_F(SlaDocumentTest, DamagedAndHostileFilesFailClearly) {
    const std::string head = "<?xml version=\"1.0\"?>\n<SCRIBUSUTF8NEW Version=\"1.5.8\"><DOCUMENT ANZPAGES=\"1\">";
    const std::string page = "<PAGE NUM=\"0\"/>";
    std::string deep = head + page;
    // 300 nested openings, never closed, must be reported as too deep rather than as unclosed, so
    // depth is checked before the end of input.
    for (int i = 0; i < 300; ++i) deep += "<PAGEOBJECT>";
    std::string many = head + page + "<X";
    // 5000 empty attributes on one element; this too must fail on the count before the unclosed
    // document is noticed.
    for (int i = 0; i < 5000; ++i) many += " a" + std::to_string(i) + "=\"\"";
    many += "/>";
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n<SCRIBUSUTF8NEW>",
         "document type declaration"},
        {"<SCRIBUSUTF8NEW><!DOCTYPE x [<!ENTITY e \"a\">]><DOCUMENT/></SCRIBUSUTF8NEW>", "document type declaration"},
        {head + page + "<PAGEOBJECT PFILE=\"&e;\"/></DOCUMENT></SCRIBUSUTF8NEW>", "entity \"&e;\" is not known"},
        {head + page, "is not closed"},
        {head + page + "</PAGE></DOCUMENT></SCRIBUSUTF8NEW>", "does not match"},
        {head + "</DOCUMENT></SCRIBUSUTF8NEW>", "no pages"},
        {"<SCRIBUSUTF8NEW/>", "no <DOCUMENT> element"},
        {deep, "nested too deeply"},
        {many, "too many attributes"},
        {head + page + "<PAGEOBJECT PFILE=\"a<b\"/></DOCUMENT></SCRIBUSUTF8NEW>", "inside an attribute value"},
        {head + page + "<Sections><Section From=\"x\"/></Sections></DOCUMENT></SCRIBUSUTF8NEW>", "must be a whole number"},
        {head + page + "<PAGEOBJECT PFILE=\"&#0;\"/></DOCUMENT></SCRIBUSUTF8NEW>", "XML does not allow"},
        {head + page + "<PAGEOBJECT PFILE=\"a\" OwnPage=\"1\" PFILE=\"b\"/></DOCUMENT></SCRIBUSUTF8NEW>",
         "\"PFILE\" is repeated"},
    };
    // For each case: the open fails, the message holds the expected reason and the file's path, no
    // document is left open, and the file is not rewritten.
    for (const auto& c : cases) {
        WriteText(sla_, c.text);
        const auto r = Docs().Open(IDFile(sla_.string()));
        EXPECT_FALSE(r.ok()) << c.reason;
        EXPECT_NE(r.message.find(c.reason), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(sla_.string()), std::string::npos) << r.message;
        EXPECT_EQ(Docs().GetDocCount(), 0);
        EXPECT_EQ(ReadText(sla_), c.text);
    }
}

}  // namespace
