// Part of QLPanelUtils: the page-list text of a document's pages. The class
// is declared in QLPanelUtils.h; its panel functions are in QLPanelUtils.cpp.
#include "host/sdk/IDocument.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/InterfacePtr.h"
#include "quillonui/panel/QLPanelUtils.h"

// Builds the text of a document's pages, or of the pages rangeText selects, as comma-joined runs;
// a null document, a document without a page list or no pages give an empty result.
PMString QLPanelUtils::GetPageNumberString(IDocument* document, int16 form, const PMString& rangeText) {
    PMString result;
    result.SetTranslatable(false);
    if (!document) return result;
    InterfacePtr<IPageList> pageList(document, UseDefaultIID());
    if (!pageList) return result;
    IDataBase* db = ::GetDataBase(document);

    UIDList pages(db);
    if (rangeText.IsEmpty()) {
        for (int32 i = 0; i < pageList->GetPageCount(); ++i) pages.Append(pageList->GetNthPageUID(i));
    } else {
        pageList->PagesFromRangeText(rangeText, kPageRangeDefaultRules, pages);
    }
    const int32 count = pages.Length();

    PMString all("kAllPagesString");
    all.Translate();

    UIDList run(db);
    int32 lastNumber = 0;
    for (int32 i = 0; i < count; ++i) {
        const UID page = pages[i];
        const PMString plain = pageList->GetPageName(page, kFalse);
        // With a nonzero form, any page whose prefixed name differs from its plain name sends the
        // whole list as positions instead: four such pages give "1-4", one gives "1".
        if (form != 0 && !(pageList->GetPageName(page, kTrue) == plain)) {
            // The server gets positions, not prefixed names.
            result = PMString(count == 1 ? "1" : "1-" + std::to_string(count));
            result.SetTranslatable(false);
            return result;
        }
        const int32 number = plain.GetAsNumber();
        // A run ends when the section changes or the number skips; pages numbered 1, 2, 3, 5 in
        // one section give the runs 1 to 3 and 5, each written by RangeTextOf, with a comma only
        // after non-empty text.
        if (!run.IsEmpty()) {
            const UID last = run[run.Length() - 1];
            if (pageList->GetPageSection(page) != pageList->GetPageSection(last) || number != lastNumber + 1) {
                const PMString text = pageList->RangeTextOf(run);
                result.Append(text);
                if (!text.IsEmpty()) result.Append(",");
                run = UIDList(db);
            }
        }
        run.Append(page);
        lastNumber = number;
        // The last run is written only at the last page, with no comma after it.
        if (i == count - 1) {
            PMString text = pageList->RangeTextOf(run);
            if (text == all) {
                // The whole document: its first and last plain names.
                text = pageList->GetPageName(pages[0], kFalse);
                if (count >= 2) {
                    text.Append("-");
                    text.Append(plain);
                }
            }
            result.Append(text);
        }
    }
    return result;
}
