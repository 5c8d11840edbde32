// The page-list text of a document's pages, in the display form (0) and the
// request form (1).
#include "host/sdk/IDocument.h"
#include "host/sdk/PageSection.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "tests/panel/PanelTest.h"

namespace {

class PageNumberStringTest : public PanelTest {
protected:
    UIDRef Make(int32 pages, K2Vector<PageSection> sections) {
        DocumentManager::NewDocumentOptions options;
        options.name = PMString("Doc" + std::to_string(++made_) + ".indd");
        options.pageCount = pages;
        options.sections = std::move(sections);
        const auto r = Documents().New(options);
        EXPECT_TRUE(r.ok()) << r.message;
        return r.doc;
    }
    static std::string Text(const UIDRef& doc, int16 form, const std::string& range) {
        InterfacePtr<IDocument> document(doc, UseDefaultIID());
        return QLPanelUtils::GetPageNumberString(document, form, PMString(range)).GetUTF8String();
    }
    static PageSection Section(int32 at, const char* prefix, PageNumberStyle style, int32 start) {
        return PageSection{at, PMString(prefix), style, start};
    }

private:
    int made_ = 0;
};

TEST_F(PageNumberStringTest, RunsOfPageNamesInBothForms) {
    const UIDRef plain = Make(12, {});
    // Pages named 1, 2, 3, 5, 6: a second section numbered from 5.
    const UIDRef gap =
        Make(5, {Section(1, "", PageNumberStyle::kArabic, 1), Section(4, "", PageNumberStyle::kArabic, 5)});
    // Book.indd: Pi..Piv, then A1..A8.
    const UIDRef book = Make(12, {Section(1, "P", PageNumberStyle::kRomanLower, 1),
                                  Section(5, "A", PageNumberStyle::kArabic, 1)});
    // Every page prefixed: C1..C8.
    const UIDRef prefixed = Make(8, {Section(1, "C", PageNumberStyle::kArabic, 1)});
    const UIDRef later = Make(4, {Section(1, "", PageNumberStyle::kArabic, 5)});
    const UIDRef single = Make(1, {});

    struct Case {
        const char* what;
        UIDRef doc;
        const char* range;
        const char* display;
        const char* request;
    };
    const Case cases[] = {
        {"all of 12 plain pages", plain, "", "1-12", "1-12"},
        {"a range of plain pages", plain, "1-3,5-6", "1-3,5-6", "1-3,5-6"},
        {"two single pages", plain, "2,4", "2,4", "2,4"},
        {"pages named 1, 2, 3, 5, 6", gap, "", "1-3,5-6", "1-3,5-6"},
        {"prefixed sections, all pages", book, "", "Pi,Pii,Piii,Piv,A1-A8", "1-12"},
        {"prefixed pages chosen", book, "A2-A4", "A2-A4", "1-3"},
        {"one prefixed page", book, "A3", "A3", "1"},
        {"across sections", book, "Piv-A2", "Piv,A1-A2", "1-3"},
        {"the run over the whole document gets its plain names", prefixed, "", "1-8", "1-8"},
        {"the same run typed", prefixed, "C1-C8", "1-8", "1-8"},
        {"part of a prefixed document", prefixed, "C2-C3", "C2-C3", "1-2"},
        {"numbers from 5", later, "", "5-8", "5-8"},
        {"a one-page document", single, "", "1", "1"},
        {"a range text that names no page", plain, "13", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Text(c.doc, 0, c.range), c.display);
        EXPECT_EQ(Text(c.doc, 1, c.range), c.request);
    }
}

TEST_F(PageNumberStringTest, NoDocumentGivesNoText) {
    EXPECT_EQ(QLPanelUtils::GetPageNumberString(nullptr, 0, PMString()).GetUTF8String(), "");
    EXPECT_EQ(QLPanelUtils::GetPageNumberString(nullptr, 1, PMString("1-2")).GetUTF8String(), "");
}

}  // namespace
