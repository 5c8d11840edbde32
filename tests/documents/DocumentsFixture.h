/*
 * Gives each documents test a host application, a temporary folder and helpers that build
 * documents through the host's document manager. NewDoc turns its arguments into
 * NewDocumentOptions. NewBook makes the shared Book.indd example. Names and IsModified read a
 * document back through its page list and IDocument.
 */
#pragma once
// A host application with its document functions, a fresh folder for files,
// and the Book.indd example: 12 pages, Pi..Piv (roman, prefix P) then A1..A8.
#include <gtest/gtest.h>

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
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace doctest {

namespace fs = std::filesystem;
using qltest::ReadText;
using qltest::WriteText;

class DocumentsTest : public ::testing::Test {
protected:
    DocumentManager& Docs() { return host_.GetDocumentManager(); }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    // A failed creation is recorded as a test failure, but the test goes on with whatever doc the
    // result holds.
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
    // Section starts are 1-based page positions: pages 1-4 count i..iv with prefix P, and page 5
    // starts again at A1.
    UIDRef NewBook() {
        return NewDoc("Book.indd", 12,
                      {PageSection{1, PMString("P"), PageNumberStyle::kRomanLower, 1},
                       PageSection{5, PMString("A"), PageNumberStyle::kArabic, 1}});
    }

    // Walks the pages by index, so the names come out in page order; prefixed chooses whether the
    // section prefix is included.
    static std::vector<std::string> Names(const UIDRef& doc, bool prefixed) {
        InterfacePtr<IPageList> pages(doc, UseDefaultIID());
        std::vector<std::string> names;
        for (int32 i = 0; i < pages->GetPageCount(); ++i)
            names.push_back(pages->GetPageName(pages->GetNthPageUID(i), prefixed ? kTrue : kFalse).GetUTF8String());
        return names;
    }
    // Returns false when the UIDRef has no IDocument, for example after the document is closed.
    static bool IsModified(const UIDRef& doc) {
        InterfacePtr<IDocument> d(doc, UseDefaultIID());
        return d && d->IsModified();
    }

    qltest::TempDir temp_{"qldocs"};  // goes after the host
    // Initialised from temp_, so it must stay declared after temp_, because members are built in
    // declaration order.
    fs::path dir_ = temp_.Path();
    HostApplication host_;
};

}  // namespace doctest
