// XMP metadata on documents: namespaces, ordered arrays, and the packet kept
// in the document file.
#include "HostServicesFixture.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IXMPMetadata.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/UIFlags.h"

namespace hostservicestest {
namespace {

// The one namespace URI that every test here registers; Items reads only arrays under this URI, so
// a path built from another namespace's prefix would read nothing.
constexpr const char* kTrackingURI = "http://ns.quillon.example/tracking/1.0/";

// Each helper takes its own IXMPMetadata or IDocument interface from the document, so tests can
// call them in between their own calls on a shared xmp pointer.
class XMPMetadataTest : public HostServicesTest {
protected:
    // CountArrayItems is evaluated again on each pass. A failed GetArrayItem fails the test but
    // still pushes the value as it stands, so the vector's length always equals the count.
    static std::vector<std::string> Items(const UIDRef& doc, const PMString& path) {
        InterfacePtr<IXMPMetadata> xmp(doc, UseDefaultIID());
        std::vector<std::string> items;
        for (int32 i = 0; i < xmp->CountArrayItems(PMString(kTrackingURI), path); ++i) {
            PMString value;
            EXPECT_TRUE(xmp->GetArrayItem(PMString(kTrackingURI), path, i, value));
            items.push_back(value.GetUTF8String());
        }
        return items;
    }
    // The suggested prefix is "tracking", but the metadata picks the actual one. The first test
    // shows it comes back with its colon ("tracking:"), so callers append a bare name such as
    // "jdoe" to get a path.
    static PMString RegisterTracking(const UIDRef& doc) {
        InterfacePtr<IXMPMetadata> xmp(doc, UseDefaultIID());
        PMString prefix;
        EXPECT_TRUE(xmp->RegisterNamespace(PMString(kTrackingURI), PMString("tracking"), prefix));
        return prefix;
    }
    // Tests use this to show that accepted appends mark the document as changed and refused
    // appends do not.
    static bool Modified(const UIDRef& doc) {
        InterfacePtr<IDocument> d(doc, UseDefaultIID());
        return d->IsModified();
    }
};

TEST_F(XMPMetadataTest, NamespacesAndOrderedArrays) {
    const UIDRef doc = NewDoc("Book.indd", 2);
    InterfacePtr<IXMPMetadata> xmp(doc, UseDefaultIID());
    ASSERT_TRUE(xmp);

    const PMString prefix = RegisterTracking(doc);
    EXPECT_EQ(prefix.GetUTF8String(), "tracking:");
    // Registering the same URI a second time returns the prefix it already has rather than a new
    // one.
    EXPECT_EQ(RegisterTracking(doc).GetUTF8String(), "tracking:") << "the same URI keeps its prefix";
    PMString other;
    // The same suggested prefix for a different URI must come back as some other prefix, since
    // "tracking:" is already bound.
    ASSERT_TRUE(xmp->RegisterNamespace(PMString("http://other.example/ns/"), PMString("tracking"), other));
    EXPECT_NE(other, prefix) << "a taken prefix is not given twice";
    PMString uri;
    ASSERT_TRUE(xmp->GetNamespaceURI(prefix, uri));
    EXPECT_EQ(uri.GetUTF8String(), kTrackingURI);
    // The out-parameter is preset so the test can show that a failed lookup leaves it untouched.
    PMString unknown("unchanged");
    EXPECT_FALSE(xmp->GetNamespaceURI(PMString("nosuchprefix"), unknown));
    EXPECT_EQ(unknown.GetUTF8String(), "unchanged");

    // Registering namespaces alone does not mark the document as changed; only the appends below
    // do.
    EXPECT_FALSE(Modified(doc));
    const PMString path = prefix + PMString("jdoe");
    // The entries hold tags, quotes and brackets to show that items are stored and read back as
    // plain text, not parsed as markup.
    const std::vector<std::string> entries = {"<doc_open>20240102 09:00:00</doc_open>",
                                              "<pdf_generation_at duration=\"00:00:02\" preset=\"[High Quality "
                                              "Print]\">20240102 09:05:00</pdf_generation_at>",
                                              "<doc_close>20240102 10:00:00</doc_close>"};
    for (const auto& entry : entries)
        EXPECT_TRUE(
            xmp->AppendArrayItem(PMString(kTrackingURI), path, PMString(entry), IXMPMetadata::kArrayOrdered, 0));
    EXPECT_TRUE(Modified(doc));
    EXPECT_EQ(Items(doc, path), entries);
    // An ordered array is written into the packet as an rdf:Seq container.
    EXPECT_NE(xmp->GetPacket().GetUTF8String().find("<rdf:Seq>"), std::string::npos);
}

TEST_F(XMPMetadataTest, RefusedAppendsChangeNothingAndPrintNothing) {
    const UIDRef doc = NewDoc("Book.indd", 1);
    InterfacePtr<IXMPMetadata> xmp(doc, UseDefaultIID());
    const PMString path = RegisterTracking(doc) + PMString("jdoe");
    ASSERT_TRUE(xmp->AppendArrayItem(PMString(kTrackingURI), path, PMString("first"), IXMPMetadata::kArrayOrdered, 0));
    // Clears the flag the first append set, so the check at the end sees only what the refused
    // cases did.
    InterfacePtr<IDocument>(doc, UseDefaultIID())->SetModified(kFalse);

    struct Case {
        const char* what;
        const char* uri;
        const char* path;
        int32 arrayOptions, itemOptions;
    };
    // Each case breaks one input: an unregistered URI, a path with a space, item options of 1,
    // array options of 3, or an empty path.
    const Case cases[] = {
        {"unregistered namespace", "http://unregistered.example/", "jdoe", IXMPMetadata::kArrayOrdered, 0},
        {"path that is no XML name", kTrackingURI, "tracking:j doe", IXMPMetadata::kArrayOrdered, 0},
        {"item options", kTrackingURI, "tracking:jdoe", IXMPMetadata::kArrayOrdered, 1},
        {"unknown array options", kTrackingURI, "tracking:jdoe", 3, 0},
        {"no path", kTrackingURI, "", IXMPMetadata::kArrayOrdered, 0},
    };
    for (const Case& c : cases) {
        // The stderr capture shows that a refusal is reported only by the return value.
        SCOPED_TRACE(c.what);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(
            xmp->AppendArrayItem(PMString(c.uri), PMString(c.path), PMString("x"), c.arrayOptions, c.itemOptions));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
    // Only the item from before the cases remains, so no refused call appended anything.
    EXPECT_EQ(Items(doc, path), std::vector<std::string>{"first"});
    EXPECT_FALSE(Modified(doc));
}

TEST_F(XMPMetadataTest, PacketSurvivesSaveAndReopen) {
    const UIDRef doc = NewDoc("Book.indd", 2);
    const PMString path = RegisterTracking(doc) + PMString("jdoe");
    {
        InterfacePtr<IXMPMetadata> xmp(doc, UseDefaultIID());
        // "&" and "<" must be escaped in XML; the reopen below shows they come back exactly as
        // given.
        for (const char* e : {"one", "two & <three>"})
            ASSERT_TRUE(
                xmp->AppendArrayItem(PMString(kTrackingURI), path, PMString(e), IXMPMetadata::kArrayOrdered, 0));
    }
    const std::string file = PathOf("Book.indd");
    ASSERT_TRUE(Docs().SaveAs(doc, IDFile(file), kSuppressUI).ok());
    // The saved file carries the packet in a data block named XMPPacket.
    EXPECT_NE(ReadText(file).find("[data XMPPacket]"), std::string::npos);
    ASSERT_TRUE(Docs().Close(doc, kSuppressUI).ok());

    const auto opened = Docs().Open(IDFile(file));
    ASSERT_TRUE(opened.ok()) << opened.message;
    // Loading the packet while opening does not count as a change.
    EXPECT_FALSE(Modified(opened.doc));
    EXPECT_EQ(Items(opened.doc, path), (std::vector<std::string>{"one", "two & <three>"}));

    // A later closing adds after the earlier items.
    InterfacePtr<IXMPMetadata> xmp(opened.doc, UseDefaultIID());
    ASSERT_TRUE(xmp->AppendArrayItem(PMString(kTrackingURI), path, PMString("four"), IXMPMetadata::kArrayOrdered, 0));
    // Save writes back to the file the document was opened from.
    ASSERT_TRUE(Docs().Save(opened.doc, kSuppressUI).ok());
    ASSERT_TRUE(Docs().Close(opened.doc, kSuppressUI).ok());
    const auto again = Docs().Open(IDFile(file));
    ASSERT_TRUE(again.ok()) << again.message;
    // ReadXMPArrays gives namespace, path and items for each array. Here it shows one array whose
    // items keep their order across two saves.
    const auto arrays = HostServices::ReadXMPArrays(again.doc);
    ASSERT_EQ(arrays.size(), 1u);
    EXPECT_EQ(arrays[0].namespaceURI, kTrackingURI);
    EXPECT_EQ(arrays[0].path, "tracking:jdoe");
    EXPECT_EQ(arrays[0].items, (std::vector<std::string>{"one", "two & <three>", "four"}));
}

TEST_F(XMPMetadataTest, DocumentWithoutMetadataWritesNoBlock) {
    const UIDRef doc = NewDoc("Plain.indd", 1);
    ASSERT_TRUE(Docs().SaveAs(doc, IDFile(PathOf("Plain.indd")), kSuppressUI).ok());
    // A document with no metadata has no XMPPacket block, and ReadXMPPacket returns an empty
    // string for it.
    EXPECT_EQ(ReadText(PathOf("Plain.indd")).find("XMPPacket"), std::string::npos);
    EXPECT_TRUE(HostServices::ReadXMPArrays(doc).empty());
    EXPECT_EQ(HostServices::ReadXMPPacket(doc), "");
}

TEST_F(XMPMetadataTest, BrokenPacketRefusesTheOpening) {
    const std::string file = PathOf("Broken.indd");
    // The packet is cut off inside an unclosed rdf:RDF element, so it is not well formed.
    WriteText(file,
              "QUILLON-LAYOUT 1\npages 2\n[data XMPPacket]\n|<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n|<rdf:RDF\n");
    ::testing::internal::CaptureStderr();
    const auto r = Docs().Open(IDFile(file));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.message.find("line 3"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("the data block \"XMPPacket\" is not valid: not an XMP packet"), std::string::npos)
        << r.message;
    // A failed open leaves no document open.
    EXPECT_EQ(Docs().GetDocCount(), 0);
}

}  // namespace
}  // namespace hostservicestest
