// Scribus documents opened in the host and handed back to Scribus: the PDF
// export command exports the document as the host has it, and what the host
// writes into a .sla (the plug-in's data, the activity record, the link
// stamps) is still there after Scribus opened and saved the file.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "host/app/HostApplication.h"
#include "host/sdk/CmdUtils.h"
#include "host/sdk/ICommand.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/ILinkManager.h"
#include "host/sdk/ILinkResource.h"
#include "host/sdk/IOutputPages.h"
#include "host/sdk/IPDFExportCmdData.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/IXMPMetadata.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/LinkFacade.h"
#include "host/sdk/LinkResourceQuery.h"
#include "host/sdk/URIUtils.h"
#include "host/sdk/UIFlags.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScribusData = QL_SCRIBUS_TEST_DATA_DIR;
constexpr const char* kNS = "http://ns.quillon.example/test/";

// Scribus counts as present if /usr/bin/scribus is executable or QL_SCRIBUS is set to any value.
// The set path is not checked here.
bool HaveScribus() { return ::access("/usr/bin/scribus", X_OK) == 0 || std::getenv("QL_SCRIBUS"); }

class SlaHostScribusTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveScribus()) GTEST_SKIP() << "Scribus is not installed (Debian package scribus)";
        // The document sits in its own subfolder with its pictures beside it, so a picture moved
        // elsewhere leaves that folder.
        sla_ = temp_.Path() / "book" / "six_pages.sla";
        fs::create_directories(sla_.parent_path());
        fs::copy_file(kScribusData / "six_pages.sla", sla_);
        fs::copy(kScribusData / "pictures", sla_.parent_path() / "pictures");
    }
    UIDRef Open() {
        // A failed open is recorded but does not stop the test. The returned doc is then whatever
        // the result holds.
        const auto r = host_->GetDocumentManager().Open(IDFile(sla_.string()));
        EXPECT_TRUE(r.ok()) << r.message;
        return r.doc;
    }
    static void AddActivity(const UIDRef& doc, const std::string& entry) {
        InterfacePtr<IXMPMetadata> xmp(doc, UseDefaultIID());
        PMString prefix;
        // RegisterNamespace writes the prefix actually in use into `prefix`, which can differ from
        // the "qt" asked for. The item's path is built from that prefix.
        ASSERT_TRUE(xmp->RegisterNamespace(PMString(kNS), PMString("qt"), prefix));
        ASSERT_TRUE(xmp->AppendArrayItem(PMString(kNS), prefix + PMString("log"), PMString(entry),
                                         IXMPMetadata::kArrayOrdered, 0));
    }
    static int32 ActivityCount(const UIDRef& doc) {
        InterfacePtr<IXMPMetadata> xmp(doc, UseDefaultIID());
        PMString prefix;
        // Registering again is how this reads the prefix back. Its result is ignored here, unlike
        // in AddActivity.
        xmp->RegisterNamespace(PMString(kNS), PMString("qt"), prefix);
        return xmp->CountArrayItems(PMString(kNS), prefix + PMString("log"));
    }
    static UIDRef FirstResource(const UIDRef& doc) {
        InterfacePtr<ILinkManager> links(doc, UseDefaultIID());
        UIDList resources(links->GetDataBase());
        links->QueryResourceUIDs(LinkResourceQuery(), resources);
        // The first link resource is returned, or gNull when the document has none.
        return resources.Length() ? UIDRef(links->GetDataBase(), resources[0]) : UIDRef::gNull;
    }
    ErrorCode ExportPages(const UIDRef& doc, std::vector<int32> positions, bool spreads, std::string& reason) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kPDFExportCmdBoss));
        InterfacePtr<IPDFExportCmdData> data(cmd, UseDefaultIID());
        InterfacePtr<IOutputPages> items(cmd, UseDefaultIID());
        PDFExportSettings settings;
        settings.name = PMString("[High Quality Print]");
        settings.imageResolution = 300;
        settings.pdfVersion = PDFExportSettings::kPDF15;
        settings.exportSpreads = spreads;
        data->SetExportSettings(settings);
        data->SetOutputFile(IDFile(pdf_.string()));
        data->SetUIFlags(kSuppressUI);
        items->SetDataBase(doc.GetDataBase());
        InterfacePtr<IPageList> pages(doc, UseDefaultIID());
        // Positions are 1-based, hence p - 1. The order given is kept, so {4, 3} asks for page 4
        // before page 3.
        for (int32 p : positions) items->AppendOutputPageUID(pages->GetNthPageUID(p - 1));
        // kSuppressUI means failures reach the caller only through the error code and the command
        // data's reason.
        const ErrorCode code = CmdUtils::ProcessCommand(cmd);
        // The reason is read whether or not the command succeeded; on success it is whatever the
        // command data holds.
        reason = data->GetFailureReason().GetUTF8String();
        return code;
    }

    qltest::TempDir temp_{"qlslascribus"};
    fs::path sla_;
    fs::path pdf_ = temp_.Path() / "out.pdf";
    // This is a unique_ptr so a test can destroy the host before Scribus touches the file, then
    // build a fresh one that reads it from disk.
    std::unique_ptr<HostApplication> host_ = std::make_unique<HostApplication>();
};

TEST_F(SlaHostScribusTest, TheExportCommandHandsTheDocumentAsTheHostHasItToScribus) {
    const UIDRef doc = Open();
    // The picture moves; the host's relink is what Scribus must see.
    const fs::path moved = temp_.Path() / "elsewhere" / "red.png";
    fs::create_directories(moved.parent_path());
    // Once moved, the picture is no longer where the .sla on disk points. Only the host's relink
    // can lead Scribus to it.
    fs::rename(sla_.parent_path() / "pictures" / "red.png", moved);
    URI uri;
    ASSERT_TRUE(URIUtils::IDFileToURI(IDFile(moved.string()), uri));
    ASSERT_EQ(LinkFacade::RelinkResource(FirstResource(doc), uri), kSuccess);

    std::string reason;
    ASSERT_EQ(ExportPages(doc, {4, 3}, false, reason), kSuccess) << reason;
    const auto info = qltest::ChildProcess::Run({"/usr/bin/pdfinfo", pdf_.string()}, "", {}, 60);
    // The exact run of spaces matches pdfinfo's padded layout, so the check holds only for a count
    // of 2.
    EXPECT_NE(info.out.find("Pages:           2"), std::string::npos) << info.out;

    // The same document and host, asked for spreads, must fail with a reason instead of exporting.
    EXPECT_EQ(ExportPages(doc, {1, 2}, true, reason), kFailure);
    EXPECT_NE(reason.find("spreads cannot be exported from a Scribus document"), std::string::npos) << reason;
}

TEST_F(SlaHostScribusTest, WhatTheHostWroteSurvivesScribusOpeningAndSavingTheFile) {
    UIDRef doc = Open();
    AddActivity(doc, "sent to proofing");
    // The document is marked modified so that Save writes the new activity entry to the file.
    InterfacePtr<IDocument>(doc, UseDefaultIID())->SetModified(kTrue);
    ASSERT_TRUE(host_->GetDocumentManager().Save(doc, kSuppressUI).ok());
    const std::string ours = qltest::ReadText(sla_);
    // The host is closed so that it holds no copy of the document while Scribus rewrites the file.
    host_.reset();

    const fs::path script = temp_.Path() / "resave.py";
    // The script takes the document path from the DOC variable, so the path is not written into
    // the script.
    qltest::WriteText(script, "import os, scribus\nscribus.openDoc(os.environ['DOC'])\nscribus.saveDoc()\n"
                              "scribus.closeDoc()\n");
    // QL_SCRIBUS, when set, replaces the default program. QT_QPA_PLATFORM=offscreen lets Scribus
    // run without a display, and the run gets 300 rather than 60.
    const auto r = qltest::ChildProcess::Run(
        {std::getenv("QL_SCRIBUS") ? std::getenv("QL_SCRIBUS") : "/usr/bin/scribus", "-g", "-ns", "-py",
         script.string(), "--"},
        "", {{"QT_QPA_PLATFORM", "offscreen"}, {"DOC", sla_.string()}}, 300);
    const std::string theirs = qltest::ReadText(sla_);
    // An unchanged file means Scribus never saved it; Scribus's standard error is shown to explain
    // why.
    ASSERT_NE(theirs, ours) << "Scribus did not save: " << r.err;

    host_ = std::make_unique<HostApplication>();
    doc = Open();
    // Exactly one entry, the one added before Scribus saved.
    EXPECT_EQ(ActivityCount(doc), 1);
    // The stamps came through: the picture is as it was, not "out of date".
    InterfacePtr<ILinkResource> picture(FirstResource(doc), UseDefaultIID());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetState(), ILinkResource::kNormal);
    // The stamps appear as an attribute value in Scribus's own output, not only in the host's
    // earlier text.
    EXPECT_NE(theirs.find("Name=\"quillon-link-stamps\""), std::string::npos);
}

}  // namespace
