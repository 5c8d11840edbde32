// What the plug-in does when a document opens, for a document opened from a
// Scribus file: relink by the server's paths (relative PFILEs resolved from
// the document's folder, and relative again when saved) and the check for a
// copied document (its data travels inside the .sla).
#include <filesystem>
#include <fstream>

#include "host/sdk/IDocument.h"
#include "host/sdk/ILinkManager.h"
#include "host/sdk/ILinkResource.h"
#include "host/sdk/LinkResourceQuery.h"
#include "host/sdk/URIUtils.h"
#include "store/api/IQLDocumentData.h"
#include "tests/docopen/DocOpenTest.h"
#include "tests/support/TextFiles.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBrochure = fs::path(QL_SLA_TEST_DATA_DIR) / "Brochure.sla";

// "PATH status" of each file the document places, in order.
std::vector<std::string> Resources(const UIDRef& doc) {
    InterfacePtr<ILinkManager> links(doc, UseDefaultIID());
    UIDList resources(links->GetDataBase());
    links->QueryResourceUIDs(LinkResourceQuery(), resources);
    std::vector<std::string> out;
    for (int32 i = 0; i < resources.Length(); ++i) {
        InterfacePtr<ILinkResource> r(UIDRef(links->GetDataBase(), resources[i]), UseDefaultIID());
        IDFile file;
        URIUtils::URIToIDFile(r->GetURI(), file);
        static const char* const kStates[] = {"normal", "missing", "outofdate"};
        out.push_back(file.GetPath() + " " + kStates[r->GetState()]);
    }
    return out;
}

}  // namespace

class ScribusDocument : public DocOpenTest {};

TEST_F(ScribusDocument, PlacedFilesAreRelinkedByTheServersPathsAndStayRelative) {
    const fs::path oldDir = Temp() / "Über Jobs";
    const fs::path newDir = Temp() / "New Jobs";
    for (const fs::path& d : {oldDir, newDir}) {
        qltest::WriteText(d / "images" / "photo one.jpg", "photo");
        qltest::WriteText(d / "images" / "logo.png", "logo");
    }
    const fs::path sla = oldDir / "job.sla";
    qltest::WriteText(sla, qltest::ReadText(kBrochure));
    // The pictures' folder, as the relative PFILEs resolve from the document's folder.
    StartServer("userreplacepaths designer " + (oldDir / "images").string() + "/|" + (newDir / "images").string() + "/");
    Settings()->SetAutomaticRelink(kTrue);

    const UIDRef doc = Open(sla);
    const std::vector<std::string> resources = Resources(doc);
    ASSERT_EQ(resources.size(), 4u);
    EXPECT_EQ(resources[0], (newDir / "images" / "logo.png").string() + " normal");
    EXPECT_EQ(resources[1], (newDir / "images" / "photo one.jpg").string() + " normal");
    InterfacePtr<IDocument> document(doc, UseDefaultIID());
    EXPECT_TRUE(document->IsModified());

    ASSERT_TRUE(Documents().Save(doc, kSuppressUI).ok());
    const std::string saved = qltest::ReadText(sla);
    EXPECT_NE(saved.find("PFILE=\"../New Jobs/images/logo.png\""), std::string::npos);
    EXPECT_NE(saved.find("PFILE=\"../New Jobs/images/photo one.jpg\""), std::string::npos);
}

TEST_F(ScribusDocument, ACopiedScribusDocumentIsToldAndUnlinked) {
    StartServer("project 401 2 1,2,3,4,7 1-6 Brochure | BRO\n");
    const fs::path sla = Temp() / "Brochure.sla";
    qltest::WriteText(sla, qltest::ReadText(kBrochure));
    UIDRef doc = Open(sla);
    {
        InterfacePtr<IQLDocumentData> data(doc, UseDefaultIID());
        data->SetProjectID(401);
        data->SetDocumentName(PMString("Brochure.sla"));
        InterfacePtr<IDocument>(doc, UseDefaultIID())->SetModified(kTrue);
    }
    ASSERT_TRUE(Documents().Save(doc, kSuppressUI).ok());
    Close(doc);
    fs::copy_file(sla, Temp() / "Renamed copy.sla");

    Settings()->SetChangeStatusOnOpen(kTrue);
    alerts_.shown.clear();
    alerts_.answers = {"Cancel"};
    doc = Open(Temp() / "Renamed copy.sla");
    ASSERT_FALSE(alerts_.shown.empty());
    EXPECT_EQ(alerts_.shown.front().messageKey.GetUTF8String(), "0x6c2d1kQLUICopiedDocAlert");
    InterfacePtr<IQLDocumentData> copy(doc, UseDefaultIID());
    EXPECT_EQ(copy->GetProjectID(), -1);
    Close(doc);

    // The original keeps its link and gets the status question.
    alerts_.shown.clear();
    alerts_.answers = {"Cancel"};
    doc = Open(sla);
    InterfacePtr<IQLDocumentData> original(doc, UseDefaultIID());
    EXPECT_EQ(original->GetProjectID(), 401);
    EXPECT_FALSE(Questions().empty());
    alerts_.answers.clear();
    Close(doc);
}
