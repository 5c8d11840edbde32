/*
 * Checks how the page list names pages by section, keeps sections valid, lays pages out as
 * spreads, and reads and writes page-range text, mostly over the Book.indd example from the
 * fixture. Most tests make the document, then query it through IPageList, ISectionList and
 * ISpreadList interfaces taken from the same UIDRef. PageRangeParseTest runs one parse for each
 * ParseCase and compares 1-based positions. An empty expected list means the parse must fail. The
 * formatter tests build UIDLists from positions and compare the text that RangeTextOf returns.
 */
#include "host/sdk/ISpreadList.h"
#include "host/sdk/StringTable.h"
#include "tests/documents/DocumentsFixture.h"

namespace doctest {
namespace {

using PageListTest = DocumentsTest;

// Prefixed names put the section prefix before the number, and unprefixed names give the number
// alone in the section's style.
TEST_F(PageListTest, BookPagesAreNamedBySection) {
    const UIDRef book = NewBook();
    EXPECT_EQ(Names(book, true), (std::vector<std::string>{"Pi", "Pii", "Piii", "Piv", "A1", "A2", "A3", "A4", "A5",
                                                           "A6", "A7", "A8"}));
    EXPECT_EQ(Names(book, false),
              (std::vector<std::string>{"i", "ii", "iii", "iv", "1", "2", "3", "4", "5", "6", "7", "8"}));

    InterfacePtr<IPageList> pages(book, UseDefaultIID());
    InterfacePtr<ISectionList> sections(book, UseDefaultIID());
    ASSERT_EQ(sections->GetSectionCount(), 2);
    const UID front = sections->GetNthSectionUID(0), body = sections->GetNthSectionUID(1);
    EXPECT_NE(front, body);
    // Positions 0-3 belong to the front section, which starts at page 1, and positions 4-11 belong
    // to the section starting at page 5.
    for (int32 i = 0; i < 12; ++i)
        EXPECT_EQ(pages->GetPageSection(pages->GetNthPageUID(i)), i < 4 ? front : body) << "page " << i + 1;
    EXPECT_EQ(sections->GetSection(body), (PageSection{5, PMString("A"), PageNumberStyle::kArabic, 1}));
    // Asking about an invalid UID gives an empty name rather than failing.
    EXPECT_EQ(pages->GetPageName(kInvalidUID, kTrue), PMString());
    // A section UID passed where a page is expected is not found, so no section comes back.
    EXPECT_EQ(pages->GetPageSection(front), kInvalidUID) << "a section is not a page";
}

TEST_F(PageListTest, DefaultSectionAndLaterStarts) {
    const UIDRef plain = NewDoc("Plain.indd", 3);
    EXPECT_EQ(Names(plain, true), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Names(plain, false), Names(plain, true));

    // A section from page 3 only: pages 1-2 keep the default numbering.
    const UIDRef later = NewDoc("Later.indd", 4, {PageSection{3, PMString("X-"), PageNumberStyle::kRomanLower, 9}});
    // Page 3 starts the section at number 9 in lower roman with prefix "X-", so page 3 is "X-ix"
    // and page 4 is "X-x".
    EXPECT_EQ(Names(later, true), (std::vector<std::string>{"1", "2", "X-ix", "X-x"}));
}

// Each bad section list must be refused and must fill error. The book's own sections must stay as
// they were.
TEST_F(PageListTest, BadSectionsAreRefusedWithoutChange) {
    const UIDRef book = NewBook();
    InterfacePtr<ISectionList> sections(book, UseDefaultIID());
    struct Case {
        PageSection section;
        const char* why;
    } cases[] = {
        {{0, PMString("A"), PageNumberStyle::kArabic, 1}, "before the first page"},
        {{13, PMString("A"), PageNumberStyle::kArabic, 1}, "after the last page"},
        {{2, PMString("A B"), PageNumberStyle::kArabic, 1}, "blank in the prefix"},
        {{2, PMString("A,"), PageNumberStyle::kArabic, 1}, "comma in the prefix"},
        {{2, PMString("+A"), PageNumberStyle::kArabic, 1}, "plus first"},
        {{2, PMString("A"), PageNumberStyle::kArabic, 0}, "start number 0"},
        {{2, PMString("A"), PageNumberStyle::kArabic, PageSection::kMaxStartNumber + 1}, "start number too big"},
    };
    for (const auto& c : cases) {
        PMString error;
        EXPECT_FALSE(sections->SetSections(K2Vector<PageSection>{c.section}, error)) << c.why;
        EXPECT_FALSE(error.IsEmpty()) << c.why;
    }
    PMString error;
    EXPECT_FALSE(sections->SetSections({PageSection{3, PMString("A"), PageNumberStyle::kArabic, 1},
                                        PageSection{3, PMString("B"), PageNumberStyle::kArabic, 1}},
                                       error))
        << "two sections at one page";
    // Index 4 is page 5, the first page of section A, so it is still "A1" only if no refused list
    // took effect.
    EXPECT_EQ(Names(book, true)[4], "A1") << "refused lists change nothing";

    // A section at page 5 in a two-page document makes New fail. The message names the page, and
    // the count stays at 1, which is the book.
    DocumentManager::NewDocumentOptions options;
    options.pageCount = 2;
    options.sections = {PageSection{5, PMString("A"), PageNumberStyle::kArabic, 1}};
    const auto r = Docs().New(options);
    EXPECT_EQ(r.code, kFailure);
    EXPECT_NE(r.message.find("page 5"), std::string::npos) << r.message;
    EXPECT_EQ(Docs().GetDocCount(), 1) << "no document is made";
}

TEST_F(PageListTest, ChangesMarkTheDocumentModified) {
    const UIDRef book = NewBook();
    EXPECT_FALSE(IsModified(book)) << "a new document has nothing unsaved";
    InterfacePtr<IPageList> pages(book, UseDefaultIID());
    // A page count of 0 and one above kMaxPageCount are refused, and a refused change must not
    // mark the document modified.
    EXPECT_FALSE(pages->SetPageCount(0));
    EXPECT_FALSE(pages->SetPageCount(IPageList::kMaxPageCount + 1));
    EXPECT_FALSE(IsModified(book));
    // Cutting the book to 3 pages removes the section that began at page 5, so only the P section
    // is left.
    ASSERT_TRUE(pages->SetPageCount(3));
    EXPECT_TRUE(IsModified(book));
    InterfacePtr<ISectionList> sections(book, UseDefaultIID());
    EXPECT_EQ(sections->GetSectionCount(), 1) << "the section at page 5 went with the pages";
    EXPECT_EQ(Names(book, true), (std::vector<std::string>{"Pi", "Pii", "Piii"}));
}

// With facing pages the first page stands alone, then the pages pair up, and a last odd page
// stands alone. For example, 6 pages give {1},{2,3},{4,5},{6}.
TEST_F(PageListTest, SpreadsFollowFacingPages) {
    const UIDRef doc = NewDoc("Spreads.indd", 6, {}, true);
    InterfacePtr<IDocument> d(doc, UseDefaultIID());
    InterfacePtr<IPageList> pages(doc, UseDefaultIID());
    InterfacePtr<ISpreadList> spreads(doc, UseDefaultIID());
    auto layout = [&] {
        std::vector<std::vector<int32>> out;
        for (int32 s = 0; s < spreads->GetSpreadCount(); ++s) {
            const UIDList list = spreads->GetPagesOfSpread(spreads->GetNthSpreadUID(s));
            std::vector<int32> positions;
            for (int32 i = 0; i < list.Length(); ++i) positions.push_back(pages->GetPageIndex(list[i]) + 1);
            out.push_back(positions);
        }
        return out;
    };
    using Layout = std::vector<std::vector<int32>>;
    EXPECT_EQ(layout(), (Layout{{1}, {2, 3}, {4, 5}, {6}}));
    // Index 2 is page 3, which shares the second spread with page 2.
    EXPECT_EQ(spreads->GetSpreadOfPage(pages->GetNthPageUID(2)), spreads->GetNthSpreadUID(1));
    pages->SetPageCount(5);
    EXPECT_EQ(layout(), (Layout{{1}, {2, 3}, {4, 5}}));
    // The modified flag is cleared first, so the check below shows that SetFacingPages itself
    // marks the document.
    d->SetModified(kFalse);
    d->SetFacingPages(kFalse);
    EXPECT_TRUE(IsModified(doc));
    // Without facing pages, each page gets its own spread.
    EXPECT_EQ(layout(), (Layout{{1}, {2}, {3}, {4}, {5}}));
    EXPECT_EQ(spreads->GetSpreadOfPage(kInvalidUID), kInvalidUID);
}

// Page positions (1-based) named by a range text over Book.indd; empty for an error.
struct ParseCase {
    const char* text;
    std::vector<int32> positions;
};

// Joins the documents fixture with a ParseCase parameter, so each case gets a fresh host and book.
class PageRangeParseTest : public DocumentsTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(PageRangeParseTest, ReadsTheBookRanges) {
    const ParseCase& c = GetParam();
    const UIDRef book = NewBook();
    InterfacePtr<IPageList> pages(book, UseDefaultIID());
    UIDList list;
    const bool ok = pages->PagesFromRangeText(PMString(c.text), kPageRangeDefaultRules, list);
    // Success must match whether the case expects pages, so each error case must return false as
    // well as give no pages.
    EXPECT_EQ(ok, !c.positions.empty()) << "\"" << c.text << "\"";
    std::vector<int32> got;
    for (int32 i = 0; i < list.Length(); ++i) got.push_back(pages->GetPageIndex(list[i]) + 1);
    EXPECT_EQ(got, c.positions) << "\"" << c.text << "\"";
    // The resulting UIDList must refer to the book's database, not an empty one.
    EXPECT_EQ(list.GetDataBase(), book.GetDataBase());
}

// Plain names match the unprefixed page names: "1-3" is A1-A3 (positions 5-7), and "iv-1" crosses
// sections to give 4 and 5. "+n" is an absolute 1-based position, so "+13" fails on 12 pages.
// Listed pages keep their given order, and repeats are dropped at their later place: "1-4,3,A1"
// gives 5,6,7,8. Reversed ranges, empty items around commas, unknown names such as "a1" (the
// prefix is "A"), and ";" as a separator all fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageRangeParseTest,
    ::testing::Values(
        // plain, prefixed and mixed names
        ParseCase{"i", {1}}, ParseCase{"Pi-Piv", {1, 2, 3, 4}}, ParseCase{"1-3", {5, 6, 7}},
        ParseCase{"A1-3", {5, 6, 7}}, ParseCase{"ii,A2,iv", {2, 6, 4}}, ParseCase{"Piii-A2", {3, 4, 5, 6}},
        ParseCase{"iv-1", {4, 5}}, ParseCase{"+3", {3}}, ParseCase{"+2-+4", {2, 3, 4}},
        ParseCase{"A8,+1", {12, 1}},
        // blanks, repeats
        ParseCase{"  ii , A2 ,\tiv ", {2, 6, 4}}, ParseCase{" Piii - A2 ", {3, 4, 5, 6}},
        ParseCase{"1-4,3,A1", {5, 6, 7, 8}}, ParseCase{"A5-A5", {9}},
        // errors
        ParseCase{"", {}}, ParseCase{"   ", {}}, ParseCase{"1,,2", {}}, ParseCase{"1,", {}}, ParseCase{",1", {}},
        ParseCase{"A9", {}}, ParseCase{"x", {}}, ParseCase{"iv-ii", {}}, ParseCase{"A3-A1", {}},
        ParseCase{"1-", {}}, ParseCase{"-1", {}}, ParseCase{"1--2", {}}, ParseCase{"+0", {}}, ParseCase{"+13", {}},
        ParseCase{"+", {}}, ParseCase{"+1x", {}}, ParseCase{"1;2", {}}, ParseCase{"a1", {}}));

TEST_F(PageListTest, ParserNeedsTheDefaultOption) {
    const UIDRef book = NewBook();
    InterfacePtr<IPageList> pages(book, UseDefaultIID());
    UIDList list;
    // Only kPageRangeDefaultRules is accepted. Any other rules value is refused and leaves the
    // list empty.
    EXPECT_FALSE(pages->PagesFromRangeText(PMString("1"), 1, list));
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(PageListTest, NamesWithHyphensStillParse) {
    // The "B-" section starts at page 4, so pages 4-6 are named B-1, B-2 and B-3, and each name
    // holds the range separator.
    const UIDRef doc = NewDoc("Dash.indd", 6, {PageSection{4, PMString("B-"), PageNumberStyle::kArabic, 1}});
    InterfacePtr<IPageList> pages(doc, UseDefaultIID());
    UIDList list;
    ASSERT_TRUE(pages->PagesFromRangeText(PMString("B-1-B-3"), kPageRangeDefaultRules, list));
    EXPECT_EQ(list.Length(), 3);
    EXPECT_EQ(pages->RangeTextOf(list), PMString("B-1-B-3"));
    ASSERT_TRUE(pages->PagesFromRangeText(PMString("B-2"), kPageRangeDefaultRules, list));
    // "B-2" could read as a range from "B" to "2", but it matches page 5's whole name, which is
    // index 4.
    ASSERT_EQ(list.Length(), 1) << "a whole name wins over a range";
    EXPECT_EQ(pages->GetPageIndex(list[0]), 4);
}

// RangeTextOf joins runs of consecutive positions as "first-last" and separates runs with commas.
// It gives "All" when the list holds every page of the document.
TEST_F(PageListTest, FormatterMakesRuns) {
    const UIDRef book = NewBook();
    InterfacePtr<IPageList> pages(book, UseDefaultIID());
    auto text = [&](std::vector<int32> positions) {
        UIDList list(book.GetDataBase());
        for (int32 p : positions) list.Append(pages->GetNthPageUID(p - 1));
        return pages->RangeTextOf(list).GetUTF8String();
    };
    EXPECT_EQ(text({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), "All");
    EXPECT_EQ(text({5, 6, 7}), "A1-A3");
    EXPECT_EQ(text({6}), "A2");
    EXPECT_EQ(text({1, 2, 5, 6, 7, 12}), "Pi-Pii,A1-A3,A8");
    EXPECT_EQ(text({3, 4, 5, 6}), "Piii-A2") << "a run goes across sections";
    EXPECT_EQ(text({3, 1}), "Piii,Pi") << "the list's order is kept";
    // Eleven of twelve pages is one run, not "All".
    EXPECT_EQ(text({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), "Pi-A7");
    EXPECT_EQ(text({}), "");

    UIDList foreign(book.GetDataBase());
    foreign.Append(pages->GetNthPageUID(0));
    InterfacePtr<ISectionList> sections(book, UseDefaultIID());
    foreign.Append(sections->GetNthSectionUID(0));
    // The section UID is skipped, so only page 1's name remains.
    EXPECT_EQ(pages->RangeTextOf(foreign), PMString("Pi")) << "what is not a page is left out";

    // The "All" text comes from the string table key kAllPagesString. It is put back afterwards so
    // other tests still see "All".
    StringTable::Register("kAllPagesString", "Alle");
    EXPECT_EQ(text({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), "Alle") << "the string table's text";
    StringTable::Register("kAllPagesString", "All");
}

TEST_F(PageListTest, PlainNumbersRoundTrip) {
    const UIDRef doc = NewDoc("Twelve.indd", 12);
    InterfacePtr<IPageList> pages(doc, UseDefaultIID());
    UIDList list;
    ASSERT_TRUE(pages->PagesFromRangeText(PMString("1-4,7,9-12"), kPageRangeDefaultRules, list));
    EXPECT_EQ(pages->RangeTextOf(list), PMString("1-4,7,9-12"));
    const UIDRef single = NewDoc("One.indd", 1);
    InterfacePtr<IPageList> one(single, UseDefaultIID());
    // In a one-page document, its only page is every page, so it formats as "All".
    EXPECT_EQ(one->RangeTextOf(UIDList(UIDRef(single.GetDataBase(), one->GetNthPageUID(0)))), PMString("All"));
}

}  // namespace
}  // namespace doctest
