// Automatic relink of placed files when a document opens, with the relink
// paths qlserver gives the user.
#include <filesystem>
#include <fstream>

#include "host/sdk/FileUtils.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/ILink.h"
#include "host/sdk/ILinkManager.h"
#include "host/sdk/ILinkResource.h"
#include "host/sdk/LinkResourceQuery.h"
#include "host/sdk/URIUtils.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "tests/docopen/DocOpenTest.h"
#include "tests/support/PlatformEncodingScope.h"

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << file.filename().string();
}

// "PATH status" for each link of the document, in order.
std::vector<std::string> Links(const UIDRef& doc) {
    std::vector<std::string> lines;
    InterfacePtr<ILinkManager> links(doc, UseDefaultIID());
    if (!links) return lines;
    UIDList all(links->GetDataBase());
    links->GetLinks(all);
    for (int32 i = 0; i < all.Length(); ++i) {
        InterfacePtr<ILink> link(all.GetRef(i), UseDefaultIID());
        InterfacePtr<ILinkResource> resource(UIDRef(all.GetDataBase(), link->GetResource()), UseDefaultIID());
        IDFile file;
        EXPECT_TRUE(URIUtils::URIToIDFile(resource->GetURI(), file)) << resource->GetURI().GetURI();
        static const char* const kStates[] = {"normal", "missing", "outofdate"};
        lines.push_back(file.GetPath() + " " + kStates[resource->GetState()]);
    }
    return lines;
}

void Place(const UIDRef& doc, const fs::path& file, int32 page = 1) {
    InterfacePtr<ILinkManager> links(doc, UseDefaultIID());
    ASSERT_TRUE(links);
    UID link = kInvalidUID;
    PMString why;
    ASSERT_EQ(links->PlaceFile(IDFile(file.string()), page, link, why), kSuccess) << why.GetUTF8String();
}

}  // namespace

class Relink : public DocOpenTest {
protected:
    // A studio whose folder (by default "Über Jobs") moved to "New Jobs": four files placed
    // from the old folder (blanks and non-Latin letters in their names), one
    // of them not in the new folder, one file from a folder that only shares
    // the old folder's name as a prefix, and one from a subfolder.
    void SetUpStudio(const std::string& oldFolder = "Über Jobs") {
        oldDir_ = Temp() / oldFolder;
        archive_ = Temp() / (oldFolder + " Archive");
        newDir_ = Temp() / "New Jobs";
        for (const char* name : {"cover photo.tif", "Фото 1.psd", "写真.png", "logo.ai"}) Touch(oldDir_ / name);
        for (const char* name : {"cover photo.tif", "Фото 1.psd", "写真.png"}) Touch(newDir_ / name);
        Touch(archive_ / "cover photo.tif");
        Touch(oldDir_ / "sub" / "cover photo.tif");
        Touch(Temp() / "Elsewhere" / "map.pdf");
        Touch(Temp() / "Elsewhere2" / "map.pdf");

        const UIDRef doc = NewDocument("Studio.indd", 2);
        Place(doc, oldDir_ / "cover photo.tif", 1);
        Place(doc, oldDir_ / "Фото 1.psd", 1);
        Place(doc, oldDir_ / "cover photo.tif", 2);  // the same file twice
        Place(doc, oldDir_ / "写真.png", 2);
        Place(doc, oldDir_ / "logo.ai", 2);
        Place(doc, archive_ / "cover photo.tif", 1);
        Place(doc, oldDir_ / "sub" / "cover photo.tif", 1);
        Place(doc, Temp() / "Elsewhere" / "map.pdf", 1);
        file_ = Temp() / "Studio.indd";
        const auto saved = Documents().SaveAs(doc, IDFile(file_.string()), kSuppressUI);
        ASSERT_TRUE(saved.ok()) << saved.message;
        Close(doc);
    }

    // The user's relink paths: the moved folder (listed twice, the second
    // pair must not apply) and one more pair.
    std::string PathsLine() const {
        return "userreplacepaths designer " + oldDir_.string() + "/|" + newDir_.string() + "/;" +
               oldDir_.string() + "/|" + (Temp() / "Elsewhere").string() + "/;" + (Temp() / "Elsewhere").string() +
               "/|" + (Temp() / "Elsewhere2").string() + "/";
    }

    std::vector<std::string> Expected(bool relinked) const {
        const fs::path from = relinked ? newDir_ : oldDir_;
        const fs::path maps = relinked ? Temp() / "Elsewhere2" : Temp() / "Elsewhere";
        return {(from / "cover photo.tif").string() + " normal",
                (from / "Фото 1.psd").string() + " normal",
                (from / "cover photo.tif").string() + " normal",
                (from / "写真.png").string() + " normal",
                (oldDir_ / "logo.ai").string() + " normal",
                (archive_ / "cover photo.tif").string() + " normal",
                (oldDir_ / "sub" / "cover photo.tif").string() + " normal",
                (maps / "map.pdf").string() + " normal"};
    }

    fs::path oldDir_, newDir_, archive_, file_;
};

TEST_F(Relink, MovedFolderIsRelinkedWithoutAQuestionWhenAutomatic) {
    SetUpStudio();
    StartServer(PathsLine());
    Settings()->SetAutomaticRelink(kTrue);

    const UIDRef doc = Open(file_);
    EXPECT_EQ(Links(doc), Expected(true));
    EXPECT_TRUE(Questions().empty());
    InterfacePtr<IDocument> document(doc, UseDefaultIID());
    EXPECT_TRUE(document->IsModified());

    // The new links are kept in the file.
    ASSERT_TRUE(Documents().Save(doc, kSuppressUI).ok());
    document.reset();
    Close(doc);
    Settings()->SetAutomaticRelink(kFalse);
    const UIDRef again = Open(file_);
    EXPECT_EQ(Links(again), Expected(true));
    // Only logo.ai, which the new folder lacks, is still in the old folder:
    // the question comes for it, and "No" (the default) keeps it.
    EXPECT_EQ(Questions().size(), 1u);
}

// This host's platform encoding is UTF-8, so relink paths keep Cyrillic and
// CJK letters and match; the Mac host's Mac Roman turns them into "?".
TEST_F(Relink, FoldersWithNonLatinNamesMatchInUTF8) {
    for (const char* folder : {"Проекты 2024", "项目 文件"}) {
        SCOPED_TRACE(folder);
        SetUpStudio(folder);
        StartServer(PathsLine());
        Settings()->SetAutomaticRelink(kTrue);
        const UIDRef doc = Open(file_);
        EXPECT_EQ(Links(doc), Expected(true));
        Close(doc);
        {
            PlatformEncodingScope mac(PlatformEncoding::Mode::kMacRoman);
            const UIDRef unmatched = Open(file_);
            EXPECT_EQ(Links(unmatched)[0], (oldDir_ / "cover photo.tif").string() + " normal");
            Close(unmatched);
        }
    }
}

TEST_F(Relink, AskedOnceWhenNotAutomatic) {
    SetUpStudio();
    StartServer(PathsLine());
    Settings()->SetAutomaticRelink(kFalse);
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        alerts_.shown.clear();
        alerts_.answers = {yes ? "Yes" : "No"};
        const UIDRef doc = Open(file_);
        ASSERT_EQ(Questions().size(), 1u);
        const AlertRequest& question = alerts_.shown.front();
        EXPECT_EQ(question.messageKey.GetUTF8String(), "0x6c2d1kQLUIRelinkPopupText");
        EXPECT_EQ(question.defaultButton, 2);
        EXPECT_EQ(question.buttons[1].GetUTF8String(), "No");
        EXPECT_EQ(Links(doc), Expected(yes));
        Close(doc);  // without saving: the file keeps the old links
    }
}

TEST_F(Relink, NothingWithoutRelinkPathsOrForANewDocument) {
    SetUpStudio();
    StartServer();
    Settings()->SetAutomaticRelink(kTrue);
    const UIDRef doc = Open(file_);
    EXPECT_EQ(Links(doc), Expected(false));
    InterfacePtr<IDocument> document(doc, UseDefaultIID());
    EXPECT_FALSE(document->IsModified());
}

TEST(LinkText, FileURIsReadAsPaths) {
    URI uri;
    ASSERT_TRUE(URIUtils::IDFileToURI(IDFile(std::string("/Volumes/Old/pic 1%.tif")), uri));
    EXPECT_EQ(uri.GetURI(), "file:///Volumes/Old/pic%201%25.tif");
    EXPECT_EQ(FileUtils::URLToPMString(PMString(uri.GetURI())).GetUTF8String(), "file:/Volumes/Old/pic 1%.tif");
    ASSERT_TRUE(URIUtils::IDFileToURI(IDFile(std::string("/a/写真.png")), uri));
    EXPECT_EQ(uri.GetURI(), "file:///a/%E5%86%99%E7%9C%9F.png");
    EXPECT_FALSE(URIUtils::IDFileToURI(IDFile(std::string("relative/pic.tif")), uri));
    IDFile file;
    EXPECT_FALSE(URIUtils::URIToIDFile(URI("file://server/share/pic.tif"), file));
    EXPECT_FALSE(URIUtils::URIToIDFile(URI("http://127.0.0.1/pic.tif"), file));
    EXPECT_TRUE(URIUtils::URIToIDFile(URI("file://localhost/a/b.tif"), file));
    EXPECT_EQ(file.GetPath(), "/a/b.tif");
    EXPECT_EQ(FileUtils::URLToPMString(PMString("http://h/a%20b")).GetUTF8String(), "http://h/a b");

    PMString folder, name;
    QLPanelUtils::SplitLinkPath(PMString("file:/Volumes/Old/pic.tif"), folder, name);
    EXPECT_EQ(folder.GetUTF8String(), "/Volumes/Old/");
    EXPECT_EQ(name.GetUTF8String(), "pic.tif");
}

// The link manager finds a file's resource and a resource's links by index:
// the answers must be those of a walk over the resources and links in the
// order they were made, also once a relink gave two resources one file.
TEST_F(Relink, ResourcesAndLinksAreFoundInTheOrderMade) {
    const fs::path a = Temp() / "a.tif", b = Temp() / "b.tif";
    Touch(a);
    Touch(b);
    const UIDRef doc = NewDocument("Index.indd", 2);
    Place(doc, a, 1);
    Place(doc, b, 1);
    Place(doc, a, 2);  // joins a's resource
    InterfacePtr<ILinkManager> links(doc, UseDefaultIID());
    ASSERT_TRUE(links);
    const auto resources = [&] {
        UIDList all(links->GetDataBase());
        links->QueryResourceUIDs(LinkResourceQuery(), all);
        return all;
    };
    // The pages of a resource's links, in order.
    const auto pages = [&](UID resource) {
        UIDList users(links->GetDataBase());
        links->QueryLinksByResourceUID(resource, users);
        std::vector<int32> out;
        for (int32 i = 0; i < users.Length(); ++i) {
            InterfacePtr<ILink> link(users.GetRef(i), UseDefaultIID());
            out.push_back(link->GetPagePosition());
        }
        return out;
    };
    const UIDList made = resources();
    ASSERT_EQ(made.Length(), 2);
    const UID first = made[0], second = made[1];
    EXPECT_EQ(pages(first), (std::vector<int32>{1, 2}));
    EXPECT_EQ(pages(second), (std::vector<int32>{1}));

    // b's resource relinked to a: a file placed again joins the later of the two.
    URI uriA, uriB;
    ASSERT_TRUE(URIUtils::IDFileToURI(IDFile(a.string()), uriA));
    ASSERT_TRUE(URIUtils::IDFileToURI(IDFile(b.string()), uriB));
    ASSERT_EQ(links->RelinkResource(second, uriA), kSuccess);
    Place(doc, a, 2);
    EXPECT_EQ(pages(first), (std::vector<int32>{1, 2}));
    EXPECT_EQ(pages(second), (std::vector<int32>{1, 2}));
    // Relinked back, then the first is a's only resource again.
    ASSERT_EQ(links->RelinkResource(second, uriB), kSuccess);
    Place(doc, a, 1);
    EXPECT_EQ(pages(first), (std::vector<int32>{1, 2, 1}));
    EXPECT_EQ(resources().Length(), 2);
    // No resource, no links.
    EXPECT_TRUE(pages(kInvalidUID).empty());
}
