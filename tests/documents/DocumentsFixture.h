#pragma once
// A host application with its document functions, a fresh folder for files,
// and the Book.indd example: 12 pages, Pi..Piv (roman, prefix P) then A1..A8.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/app/HostApplication.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/ISectionList.h"
#include "host/sdk/InterfacePtr.h"
#include "tests/support/TextFiles.h"

namespace doctest {

namespace fs = std::filesystem;
using qltest::ReadText;
using qltest::WriteText;

class DocumentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string leaf = "qldocs-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
        for (char& c : leaf)
            if (c == '/') c = '_';
        dir_ = fs::temp_directory_path() / leaf;
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    DocumentManager& Docs() { return host_.GetDocumentManager(); }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    UIDRef NewDoc(const std::string& name, int32 pages, K2Vector<PageSection> sections = {}, bool facing = false) {
        DocumentManager::NewDocumentOptions options;
        options.name = PMString(name);
        options.pageCount = pages;
        options.sections = std::move(sections);
        options.facingPages = facing ? kTrue : kFalse;
        const auto r = Docs().New(options);
        EXPECT_TRUE(r.ok()) << r.message;
        return r.doc;
    }
    UIDRef NewBook() {
        return NewDoc("Book.indd", 12,
                      {PageSection{1, PMString("P"), PageNumberStyle::kRomanLower, 1},
                       PageSection{5, PMString("A"), PageNumberStyle::kArabic, 1}});
    }

    static std::vector<std::string> Names(const UIDRef& doc, bool prefixed) {
        InterfacePtr<IPageList> pages(doc, UseDefaultIID());
        std::vector<std::string> names;
        for (int32 i = 0; i < pages->GetPageCount(); ++i)
            names.push_back(pages->GetPageName(pages->GetNthPageUID(i), prefixed ? kTrue : kFalse).GetUTF8String());
        return names;
    }
    static bool IsModified(const UIDRef& doc) {
        InterfacePtr<IDocument> d(doc, UseDefaultIID());
        return d && d->IsModified();
    }

            HostApplication host_;
    fs::path dir_;
};

}  // namespace doctest
