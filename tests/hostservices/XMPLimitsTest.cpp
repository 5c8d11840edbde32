// A document whose XMP packet the XMP library must not be given: nested too
// deeply (the library parses recursively), or declaring a document type.
// The document opens without the metadata and with a warning; its packet is
// saved back byte for byte; adding to the metadata is refused. A long flat
// packet, as a long activity record makes, is not deep and opens whole.
#include "HostServicesFixture.h"
#include "host/app/XMPPacketLimits.h"
#include "host/sdk/IXMPMetadata.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/UIFlags.h"

namespace hostservicestest {
namespace {

std::string Nested(int depth) {
    std::string packet = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">";
    for (int i = 0; i < depth; ++i) packet += "<a>";
    for (int i = 0; i < depth; ++i) packet += "</a>";
    return packet + "</x:xmpmeta>";
}

std::string DocumentWith(const std::string& packet) {
    return "QUILLON-LAYOUT 1\npages 2\n[data XMPPacket]\n|" + packet + "\n";
}

using XMPLimitsTest = HostServicesTest;

TEST_F(XMPLimitsTest, ScanFindsDepthOutsideCommentsQuotesAndSelfClosingTags) {
    const struct {
        const char* name;
        std::string packet;
        bool within;
    } cases[] = {
        {"at the limit", Nested(XMPPacketLimits::kMaxDepth - 1), true},
        {"one past the limit", Nested(XMPPacketLimits::kMaxDepth + 1), false},
        {"self-closing tags do not nest", std::string(100000, ' ') + [] {
             std::string s;
             for (int i = 0; i < 100000; ++i) s += "<a/>";
             return s;
         }(), true},
        {"siblings with end tags do not nest", [] {
             std::string s = "<r>";
             for (int i = 0; i < 100000; ++i) s += "<a></a>";
             return s + "</r>";
         }(), true},
        {"tags in a comment", "<!--" + Nested(5000) + "-->", true},
        {"tags in a CDATA section", "<r><![CDATA[" + Nested(5000) + "]]></r>", true},
        {"'>' in a quoted attribute", "<r a=\">\" b='/>'>" + Nested(10) + "</r>", true},
        {"document type", "<!DOCTYPE x [<!ENTITY e \"<a>\">]><x/>", false},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(XMPPacketLimits::Check(c.packet, why), c.within) << c.name << ": " << why;
    }
}

TEST_F(XMPLimitsTest, DeepPacketOpensWithoutMetadataAndIsSavedBackUnchanged) {
    const std::string packet = Nested(200000);
    const std::string file = PathOf("Deep.indd");
    WriteText(file, DocumentWith(packet));

    const auto opened = Docs().Open(IDFile(file));
    ASSERT_TRUE(opened.ok()) << opened.message;
    ASSERT_EQ(alerts_.shown.size(), 1u);
    EXPECT_EQ(alerts_.shown[0].kind, CAlert::kWarning);
    const std::string warning = alerts_.shown[0].message.GetUTF8String();
    EXPECT_NE(warning.find("Deep.indd"), std::string::npos) << warning;
    EXPECT_NE(warning.find("more than 512 levels deep"), std::string::npos) << warning;
    EXPECT_TRUE(HostServices::ReadXMPArrays(opened.doc).empty());

    // Nothing can be added that a save would then drop.
    InterfacePtr<IXMPMetadata> xmp(opened.doc, UseDefaultIID());
    PMString prefix;
    ASSERT_TRUE(xmp->RegisterNamespace(PMString("http://ns.quillon.example/t/"), PMString("t"), prefix));
    EXPECT_FALSE(xmp->AppendArrayItem(PMString("http://ns.quillon.example/t/"), PMString("t:log"), PMString("x"),
                                      IXMPMetadata::kArrayOrdered, 0));

    const std::string copy = PathOf("Copy.indd");
    ASSERT_TRUE(Docs().SaveAs(opened.doc, IDFile(copy), kSuppressUI).ok());
    EXPECT_EQ(ReadText(copy).find("|" + packet + "\n"), ReadText(copy).find("[data XMPPacket]\n") + 17);
}

// A long activity record is a long flat list of items, each with its end
// tag: far more elements than the depth limit, none of them deep.
TEST_F(XMPLimitsTest, LongFlatRecordOpensWithEveryItem) {
    constexpr const char* kURI = "http://ns.quillon.example/tracking/1.0/";
    const int kItems = 3 * XMPPacketLimits::kMaxDepth;
    const std::string file = PathOf("Long.indd");
    {
        const UIDRef doc = NewDoc("Long.indd", 1);
        InterfacePtr<IXMPMetadata> xmp(doc, UseDefaultIID());
        PMString prefix;
        ASSERT_TRUE(xmp->RegisterNamespace(PMString(kURI), PMString("tracking"), prefix));
        for (int i = 0; i < kItems; ++i)
            ASSERT_TRUE(xmp->AppendArrayItem(PMString(kURI), prefix + PMString("jdoe"),
                                             PMString("entry " + std::to_string(i)), IXMPMetadata::kArrayOrdered, 0));
        ASSERT_TRUE(Docs().SaveAs(doc, IDFile(file), kSuppressUI).ok());
        ASSERT_TRUE(Docs().Close(doc, kSuppressUI).ok());
    }
    const auto opened = Docs().Open(IDFile(file));
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_TRUE(alerts_.shown.empty()) << alerts_.shown.front().message.GetUTF8String();
    const auto arrays = HostServices::ReadXMPArrays(opened.doc);
    ASSERT_EQ(arrays.size(), 1u);
    ASSERT_EQ(arrays[0].items.size(), static_cast<size_t>(kItems));
    EXPECT_EQ(arrays[0].items.back(), "entry " + std::to_string(kItems - 1));
}

}  // namespace
}  // namespace hostservicestest
