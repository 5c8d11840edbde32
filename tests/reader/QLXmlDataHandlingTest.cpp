/*
 * Checks how QLXmlDataHandling turns a projects document into the panel's tree of group and
 * project records, together with the progress bars and alerts it produces along the way. There are
 * two ways to read a document. Dump passes the file to the plug-in diagnostics' DumpProjectTree
 * and gets text back. Build parses the document with InitializeDOMnode, resets the node counter
 * and, if the parse succeeded, fills a Tree through UpdateChildInfo. Several tests run both
 * readers on the same input and compare the results. Tree owns each record that UpdateChildInfo
 * puts in its index. ReaderFixture provides Write, dir, and the alerts and progress recorders,
 * which the tests clear between reads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/ObjectModel.h"
#include "host/sdk/PlatformEncoding.h"
#include "quillonui/plugin/IQLDiagnostics.h"
#include "quillonui/plugin/QLUIPlugIn.h"
#include "quillonui/xml/QLProjectsText.h"
#include "quillonui/xml/QLTreeDump.h"
#include "quillonui/xml/QLXmlDataHandling.h"
#include "tests/reader/ReaderTestSupport.h"
#include "tests/support/PlatformEncodingScope.h"

namespace {

using readertest::ReaderFixture;

// The plug-in's diagnostics on a session boss made after its factories load.
IQLDiagnostics* Diagnostics() {
    // A static initialised by a comma expression makes LoadFactories run once, on the first call,
    // and before the CreateObject call below needs the factories.
    static const bool loaded = (QLUIPlugIn::Instance().LoadFactories(), true);
    (void)loaded;
    // Created once and kept for the life of the test program, so every test and both Dump and the
    // long-path test share this one object.
    static InterfacePtr<IQLDiagnostics> diagnostics(ObjectModel::Instance().CreateObject<IQLDiagnostics>(kSessionBoss));
    // The InterfacePtr keeps the reference; callers get a borrowed pointer and must not release
    // it.
    return diagnostics.get();
}

// Records of one tree build, owned by the test.
struct Tree {
    // The root is indexed under -1, the number SetData gives it here, so it cannot clash with
    // records numbered from 0 by the reader.
    Tree() {
        // Held by unique_ptr until the index takes it; release hands ownership to the index, which
        // the destructor frees.
        auto r = std::make_unique<QLPanelNodeData>();
        r->SetData(PMString("Root"), -1, false, -1);
        root = r.get();
        index.emplace(-1, r.release());
    }
    // Frees every record in the index: the root and each record the reader indexed. Copies that a
    // parent holds of its children are not in the index and are not freed here.
    ~Tree() {
        for (auto& entry : index) std::unique_ptr<QLPanelNodeData> owned(entry.second);
    }
    // Copying is refused because two Trees would then delete the same indexed records twice.
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;
    // Maps a node number to the record with that number; the raw pointers are owned, as the
    // destructor shows.
    QLPanelNodeIndex index;
    // A borrowed alias of the record indexed under -1.
    QLPanelNodeData* root;
};

class Reader : public ReaderFixture {
protected:
    // Goes through the plug-in's own path: the document is written to projects.xml, and the text
    // returned puts one record on each line, indented two spaces per level.
    std::string Dump(const std::string& xml) {
        return Diagnostics()->DumpProjectTree(PMString(Write("projects.xml", xml)));
    }
    // Builds a tree as the panel does; answers whether the parse succeeded.
    bool Build(const std::string& xml, QLXmlDataHandling& reader, Tree& tree) {
        // The order follows the panel: parse, then start numbering at 0, and build only when the
        // parse succeeded. A failed parse therefore leaves the root without children.
        reader.InitializeDOMnode(Write("projects.xml", xml));
        reader.SetNodeCounter(0);
        if (reader.IsParseFailed()) return false;
        reader.UpdateChildInfo(tree.root, tree.index);
        return true;
    }
};

// A document that exercises most rules in one go. It has group names that sort differently from
// document order, a nested container, groups with id -1, an empty name or no id, a project whose
// group does not exist, a project below a hidden group, page ranges, and status codes with
// colours.
const char kDocument[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<quillon authenticated="1" type="QUILLON_UPDATE">
 <statuscodes>
  <statuscode id="1" name="Draft" description="First look" bgcolor="16711680" textcolor="255"/>
  <statuscode id="2" name="Final"/>
  <statuscode id="3" name="Print"/>
 </statuscodes>
 <projectgroups>
  <projectgroup id="10" name="beta">
   <projectgroups><projectgroup id="11" name="Nested"/></projectgroups>
  </projectgroup>
  <projectgroup id="20" name="Alpha">
   <projectgroup id="22" name="zDirect"/>
   <projectgroup id="21" name="Direct"/>
  </projectgroup>
  <projectgroup id="-1" name="NoID"><projectgroup id="30" name="LostChild"/></projectgroup>
  <projectgroup id="31" name=""/>
  <projectgroup name="Missing id"/>
 </projectgroups>
 <projects>
  <project id="100" name="zed" project_group_id="10" statuscodes="2,1" filename_text="ZED">
   <pages><page pagefrom="1" pageto="4"/><page pagefrom="6" pageto="8"/></pages>
  </project>
  <project id="101" name="Ann" project_group_id="21" statuscodes="3"/>
  <project id="102" name="Orphan" project_group_id="99" statuscodes="1"/>
  <project id="103" name="Lost" project_group_id="30"/>
  <project id="104" name="Bob" project_group_id="10"/>
 </projects>
</quillon>
)";

TEST_F(Reader, BuildsTheTreeWithNumbersInCreationOrder) {
    // Projects are numbered first (document order), then the top-level
    // groups, then each group's direct subgroups as it is built, depth first
    // in display order. Projects of groups not in the tree are not shown.
    EXPECT_EQ(Dump(kDocument),
              "Root\n"
              "  G Alpha [id=20 node=6]\n"
              "    G Direct [id=21 node=8]\n"
              "      P Ann [id=101 node=1] status=3 pages=\n"
              "    G zDirect [id=22 node=7]\n"
              "  G beta [id=10 node=5]\n"
              "    G Nested [id=11 node=9]\n"
              "    P Bob [id=104 node=4] status= pages=\n"
              "    P zed [id=100 node=0] status=1,2 pages=1-4,6-8\n");
    // Groups left out and projects without a shown group are dropped without raising any alert.
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(Reader, LinksRecordsThroughTheIndexAndKeepsProjectDetails) {
    QLXmlDataHandling reader;
    Tree tree;
    ASSERT_TRUE(Build(kDocument, reader, tree));
    // The counter ends at 10. Numbers 0 to 4 go to the projects, including Orphan (2) and Lost
    // (3), which are never shown. Numbers 5 to 9 go to the five groups that are built.
    EXPECT_EQ(reader.GetNodeCounter(), 10);
    // Orphan and Lost took numbers 2 and 3 but are not indexed. Of the eight records numbered, six
    // are in the index, plus the root.
    ASSERT_EQ(tree.index.size(), 9u) << "the root, 5 groups and the 3 projects shown";

    // From the numbering in the first test: beta is number 5 and zed is number 0.
    const QLPanelNodeData* beta = tree.index.at(5);
    const QLPanelNodeData* zed = tree.index.at(0);
    EXPECT_EQ(beta->GetParent(), tree.root);
    EXPECT_EQ(zed->GetParent(), beta);
    // The root's children are in display order, Alpha then beta, so child 1 is beta's copy.
    ASSERT_EQ(tree.root->ChildCount(), 2);
    // To walk below a child you therefore have to look the copy up in the index, as the tree dump
    // in the comparison test does.
    EXPECT_EQ(tree.root->GetNthChild(1).ChildCount(), 0) << "a group's copy is taken before it is filled";
    // beta holds Nested, Bob and zed. Child 2, the copy of zed, points back to beta's indexed
    // record as its parent.
    EXPECT_EQ(beta->ChildCount(), 3);
    EXPECT_EQ(beta->GetNthChild(2).GetParent(), beta);
    EXPECT_EQ(zed->GetPrjFileNameText().GetUTF8String(), "ZED");
    // zed's list "2,1" gives Draft (id 1) first, because codes are attached in the order of the
    // statuscode elements, not the order of the list.
    ASSERT_EQ(zed->StatusCount(), 2);
    const StatusCodeInfo& draft = zed->GetNthStatus(0);
    EXPECT_EQ(draft.id, 1);
    EXPECT_EQ(draft.name.GetUTF8String(), "Draft");
    EXPECT_EQ(draft.description.GetUTF8String(), "First look");
    // The colour attributes are kept as the integers written in the document.
    EXPECT_EQ(draft.bgcolor, 16711680);
    EXPECT_EQ(draft.textcolor, 255);

    // GetStatusCodesInfo returns each code of the document in order, including codes without a
    // description or colours.
    K2Vector<StatusCodeInfo> all;
    reader.GetStatusCodesInfo(all);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].name.GetUTF8String(), "Print");
}

TEST_F(Reader, ShowsProgressBarsForProjectsAndEachBuiltGroup) {
    QLXmlDataHandling reader;
    Tree tree;
    ASSERT_TRUE(Build(kDocument, reader, tree));
    using Bar = readertest::RecordingProgressSink::Bar;
    const std::vector<Bar>& bars = progress.bars;
    // Seven bars: one for the root, one for the projects, and one for each of the five groups
    // built (Alpha, Direct, zDirect, beta, Nested).
    ASSERT_EQ(bars.size(), 7u) << "root, projects, and one per group built";
    // The root's container holds 5 groups and 6 blank text nodes.
    EXPECT_EQ(bars[0].title, "Loading Quillon projects...");
    // 11 is the child count of the root's projectgroups container: 5 groups and the 6 whitespace
    // text nodes around them.
    EXPECT_EQ(bars[0].max, 11);
    // The position moves once for each top-level group shown, beta and Alpha, reaching 1 and then
    // 2.
    EXPECT_EQ(bars[0].positions, (std::vector<int32>{1, 2}));
    EXPECT_EQ(bars[1].title, "");
    // The projects bar runs over the 5 project elements and moves once per project, from 0 to 4.
    EXPECT_EQ(bars[1].max, 5);
    EXPECT_EQ(bars[1].positions, (std::vector<int32>{0, 1, 2, 3, 4}));
    // Alpha (its own children: 2 groups, 3 blanks), then Direct, zDirect,
    // beta (its nested container: 1 group), Nested.
    std::vector<int32> maxima;
    // Bars 2 onwards are the group bars, in the order the groups are built. None of them has a
    // title.
    for (size_t i = 2; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].title, "");
        maxima.push_back(bars[i].max);
    }
    EXPECT_EQ(maxima, (std::vector<int32>{5, 0, 0, 1, 0}));
    // Alpha's bar moves once for each of its two subgroups.
    EXPECT_EQ(bars[2].positions, (std::vector<int32>{1, 2}));
    // Bar 0 stays open for the whole build. Alpha's bar 2 and beta's bar 5 close only after the
    // bars of their subgroups (3, 4 and 6) have closed.
    EXPECT_EQ(progress.events,
              (std::vector<std::string>{"open 0", "open 1", "close 1", "open 2", "open 3", "close 3", "open 4",
                                        "close 4", "close 2", "open 5", "open 6", "close 6", "close 5", "close 0"}))
        << "a group's bar stays open while its subtree is built";
}

// What one way of reading a document shows: the tree, the progress bars
// (titles, ranges, positions, order) and the alerts.
struct Reading {
    std::string tree;
    std::vector<std::string> bars;
    std::vector<std::string> alerts;
    bool operator==(const Reading&) const = default;
};

// Lets gtest print both Readings in full when they differ.
std::ostream& operator<<(std::ostream& out, const Reading& r) {
    out << r.tree;
    for (const std::string& b : r.bars) out << "bar " << b << "\n";
    for (const std::string& a : r.alerts) out << "alert " << a << "\n";
    return out;
}

TEST_F(Reader, TheStreamingScanAndTheParsedDocumentGiveTheSameTree) {
    // The panel reads projects documents in one streaming pass; the other
    // readers build the document tree. Both must build the same projects
    // tree, node counts for the progress bars included, from documents of
    // every shape: text, comments, processing instructions and CDATA
    // sections between groups; sections inside each other and repeated;
    // projects inside projects sharing or nesting their pages; ids missing,
    // repeated or not numbers.
    const std::string kVersion11 =
        "<?xml version=\"1.1\"?><r><projectgroups><projectgroup id=\"1\" name=\"G\"/></projectgroups>"
        "<projects><project id=\"2\" name=\"P\" project_group_id=\"1\"/></projects></r>";
    // Every entry must give the same Reading through both readers, including the two documents
    // that are only "<r/>" or text.
    const std::string cases[] = {
        kDocument,
        R"(<r><projectgroups> <!--c--><?pi x?><![CDATA[cd]]>text&amp;more&#65;<projectgroup id="1" name="A">
            <![CDATA[]]>tail<!--d--><projectgroup id="2" name="B"/>x<![CDATA[y]]>z</projectgroup>
            <?pi?></projectgroups><projects><project id="9" name="P" project_group_id="2"/></projects></r>)",
        R"(<r><projects><statuscodes><statuscode id="1" name="S"/></statuscodes>
            <project id="5" name="P" statuscodes="1,1,,x" project_group_id="3">
             <projectgroups><projectgroup id="3" name="InsideAProject"/></projectgroups></project></projects>
           <statuscodes><statuscode id="1" name="Ignored"/></statuscodes>
           <projectgroups><projectgroup id="4" name="Ignored"/></projectgroups>
           <projects><project id="6" name="Ignored" project_group_id="3"/></projects></r>)",
        R"(<r><projectgroups><projectgroup id="1" name="G"/></projectgroups><projects>
            <project id="1" name="Outer" project_group_id="1">
             <project id="2" name="Inner" project_group_id="1">
              <pages><page pagefrom="1" pageto="2"/><pages><page pagefrom="3"/></pages><x><page pageto="4"/></x></pages>
             </project>
             <pages><page pagefrom="9" pageto="9"/></pages>
            </project>
            <project id="3" name="Later" project_group_id="1"><x><pages/></x><pages><page pagefrom="7"/></pages></project>
            <page pagefrom="8"/></projects></r>)",
        R"(<r><projectgroups>
             <projectgroup id="1" name="One"><x><projectgroups><projectgroup id="2" name="Deep"/></projectgroups></x>
               <projectgroups><projectgroup id="9" name="Second"/></projectgroups></projectgroup>
             <projectgroup id="1" name="OneAgain"><projectgroup id="3" name="Direct"/></projectgroup>
             <projectgroup name="NoId"><projectgroup id="4" name="UnderNoId"/></projectgroup>
             <projectgroup id="5" name=""><projectgroup id="6" name="UnderNoName"/></projectgroup>
             <projectgroup id="x" name="Zero"/><projectgroup id="-1" name="MinusOne"/>
             <other><projectgroup id="7" name="InOther"/></other>
           </projectgroups><projects><project id="1" name="P0" project_group_id="0"/>
             <project name="NoId" project_group_id="1"/><project id="2" name="NoGroup"/></projects></r>)",
        R"(<r><projectgroups><projectgroup id="1" name="Loop"><projectgroup id="1" name="Loop"/></projectgroup>
           </projectgroups></r>)",
        "<r/>",
        "<r>only text</r>",
        kVersion11,
        // A version the scanner lets through and the document tree refuses.
        "<?xml version=\"1.\f0\"?><r><projectgroups><projectgroup id=\"1\" name=\"G\"/></projectgroups></r>",
    };
    // The fixture's recorders are cleared before each read, so a Reading holds only what that one
    // read produced.
    const auto read = [&](const std::string& xml, bool streaming) {
        alerts.alerts.clear();
        progress.bars.clear();
        progress.events.clear();
        Reading r;
        if (streaming) {
            r.tree = Dump(xml);
        } else {
            QLXmlDataHandling reader;
            Tree tree;
            // The result is not needed: a failed parse still leaves a Tree holding just the root,
            // which the dump then shows alone.
            Build(xml, reader, tree);  // a failed parse leaves the root alone
            // The root's children are copies taken before they were filled. The resolver maps each
            // copy, by its GetProjectID, to the indexed record so that the dump can go deeper. It
            // returns null for a copy that was never indexed.
            r.tree = QLTreeDump::Dump(*tree.root, [&tree](const QLPanelNodeData& copy) -> const QLPanelNodeData* {
                const auto found = tree.index.find(copy.GetProjectID());
                return found != tree.index.end() ? found->second : nullptr;
            });
        }
        // Each bar becomes text such as "Loading Quillon projects... 0..11: 1 2", so titles,
        // ranges and positions are all compared.
        for (const auto& b : progress.bars) {
            std::string text = b.title + " " + std::to_string(b.min) + ".." + std::to_string(b.max) + ":";
            for (int32 p : b.positions) text += " " + std::to_string(p);
            r.bars.push_back(text);
        }
        // The open and close events are appended after the bars, so the nesting order is compared
        // as well.
        r.bars.insert(r.bars.end(), progress.events.begin(), progress.events.end());
        // Only the message texts are compared, not the alert kinds.
        for (const auto& a : alerts.alerts) r.alerts.push_back(a.message.GetUTF8String());
        return r;
    };
    for (const std::string& xml : cases) {
        SCOPED_TRACE(xml);
        const Reading streamed = read(xml, true);
        const Reading parsed = read(xml, false);
        EXPECT_EQ(streamed, parsed);
        // Even a failed parse dumps "Root\n", so an empty tree would mean the read itself went
        // wrong.
        EXPECT_NE(streamed.tree, "") << "every case builds at least the root";
    }
    // Version 1.1 is read, not merely refused alike.
    EXPECT_NE(read(kVersion11, true).tree.find(" P P "), std::string::npos) << read(kVersion11, true).tree;
}

TEST_F(Reader, MatchesStatusIdsAsTextsInDocumentOrder) {
    struct Case {
        const char* list;
        const char* expected;
    };
    // Ids are matched as exact texts. "1, 2" matches only 1, because " 2" is not "2". "01" matches
    // nothing. Empty items, unknown items and repeats add nothing, so "3,3,1,3" gives codes 1 and
    // 3 once each, in element order.
    const Case cases[] = {
        {"2,1", "1,2"}, {"3,3,1,3", "1,3"}, {"1,,3", "1,3"}, {"3,", "3"},  {",", ""},
        {"1, 2", "1"},  {"", ""},           {"01", ""},      {"x,2", "2"}, {"1,2,3", "1,2,3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // Codes 1 to 3 have no names. The project takes number 0 and the group number 1, because
        // projects are numbered first.
        const std::string xml =
            std::string(R"(<r><statuscodes><statuscode id="1"/><statuscode id="2"/>)") +
            R"(<statuscode id="3"/></statuscodes><projectgroups><projectgroup id="1" name="G"/>)" +
            R"(</projectgroups><projects><project name="P" id="5" project_group_id="1" statuscodes=")" + c.list +
            R"("/></projects></r>)";
        EXPECT_EQ(Dump(xml),
                  std::string("Root\n  G G [id=1 node=1]\n    P P [id=5 node=0] status=") + c.expected + " pages=\n");
    }
}

TEST_F(Reader, EveryCodeWithAMatchingIdIsAttached) {
    // Two codes share the id 1: the project gets both, in document order.
    const char* xml = R"(<r><statuscodes><statuscode id="1" name="Draft"/><statuscode id="2" name="Final"/>
      <statuscode id="1" name="Draft again"/></statuscodes>
      <projectgroups><projectgroup id="1" name="G"/></projectgroups>
      <projects><project name="P" id="5" project_group_id="1" statuscodes="1"/>
      <project name="Q" id="6" project_group_id="1" statuscodes="2,1"/></projects></r>)";
    // Numbering: P is 0, Q is 1, G is 2. Q's list "2,1" matches the elements Draft(1), Final(2)
    // and Draft again(1) in that order, which gives status=1,2,1.
    EXPECT_EQ(Dump(xml),
              "Root\n  G G [id=1 node=2]\n    P P [id=5 node=0] status=1,1 pages=\n"
              "    P Q [id=6 node=1] status=1,2,1 pages=\n");
}

TEST_F(Reader, OnlyTheFirstStatusCodesElementCounts) {
    const char* xml = R"(<r>
      <statuscodes><statuscode id="1" name="One"/></statuscodes>
      <statuscodes><statuscode id="2" name="Two"/></statuscodes>
      <projectgroups><projectgroup id="1" name="G"/></projectgroups>
      <projects><project name="P" id="5" project_group_id="1" statuscodes="2,1"/></projects></r>)";
    // The second statuscodes element is ignored, so the project's "2" matches no code and only id
    // 1 is shown.
    EXPECT_EQ(Dump(xml), "Root\n  G G [id=1 node=1]\n    P P [id=5 node=0] status=1 pages=\n");
    // The document-tree reader keeps the same single code.
    QLXmlDataHandling reader;
    reader.InitializeDOMnode(Write("codes.xml", xml));
    ASSERT_FALSE(reader.IsParseFailed());
    K2Vector<StatusCodeInfo> codes;
    reader.GetStatusCodesInfo(codes);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].name.GetUTF8String(), "One");
}

TEST_F(Reader, GroupsAreFoundByTheFirstElementWhoseIdReadsAsTheirs) {
    // "007" and "7" read as the same server id: both records show the
    // contents of the first element with that id, and both take its projects.
    const char* xml = R"(<r><projectgroups>
      <projectgroup id="7" name="A"><projectgroup id="8" name="X"/></projectgroup>
      <projectgroup id="007" name="B"><projectgroup id="9" name="Y"/></projectgroup>
      </projectgroups><projects><project name="P" id="1" project_group_id="7"/></projects></r>)";
    // B shows id 7 and the children of the first element, A's X, built again with a new number
    // (4). Y is never built, and project P, number 0, appears under both groups.
    EXPECT_EQ(Dump(xml),
              "Root\n"
              "  G A [id=7 node=1]\n"
              "    G X [id=8 node=3]\n"
              "    P P [id=1 node=0] status= pages=\n"
              "  G B [id=7 node=2]\n"
              "    G X [id=8 node=4]\n"
              "    P P [id=1 node=0] status= pages=\n");
}

TEST_F(Reader, DocumentsWithoutPartsGiveEmptyParts) {
    struct Case {
        const char* what;
        const char* xml;
        const char* expected;
    };
    // The last case shows that a page attribute that is absent or not a number reads as 0, and
    // that a project with no id or name shows id -1 and an empty name.
    const Case cases[] = {
        {"no groups", R"(<r><projects><project id="1" name="P" project_group_id="0"/></projects></r>)", "Root\n"},
        {"no projects", R"(<r><projectgroups><projectgroup id="0" name="G"/></projectgroups></r>)",
         "Root\n  G G [id=0 node=0]\n"},
        {"unknown shape", R"(<html><body><p>hello</p></body></html>)", "Root\n"},
        {"page without range attributes",
         R"(<r><projectgroups><projectgroup id="4" name="G"/></projectgroups><projects>)"
         R"(<project project_group_id="4"><pages><page/><page pagefrom="x" pageto="3"/></pages></project></projects></r>)",
         "Root\n  G G [id=4 node=1]\n    P  [id=-1 node=0] status= pages=0-0,0-3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A group with id 0 gets node 0 when there are no projects to take numbers first.
        EXPECT_EQ(Dump(c.xml), c.expected);
    }
    // None of these shapes, including an HTML document, raises an alert.
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(Reader, NamesKeepTheLettersOfThePlatformEncoding) {
    const char* xml = R"(<r><projectgroups><projectgroup id="1" name="Frühling 春 Łódź €"/></projectgroups></r>)";
    // This host's encoding is UTF-8: every letter stays.
    EXPECT_EQ(Dump(xml), "Root\n  G Frühling 春 Łódź € [id=1 node=0]\n");
    // The Mac host's Mac Roman keeps ü and €, not the CJK letter, Ł or ź.
    PlatformEncodingScope mac(PlatformEncoding::Mode::kMacRoman);
    EXPECT_EQ(Dump(xml), "Root\n  G Frühling ? ?ód? € [id=1 node=0]\n");
}

TEST_F(Reader, ParseErrorsShowOneInformationAlertEachAndLeaveTheRootAlone) {
    // A document type declaration is refused before anything of it is read.
    const char* withDoctype = R"(<?xml version="1.0"?><!DOCTYPE r [<!ELEMENT r EMPTY>]>
<r><projectgroups><projectgroup id="1" name="G"/></projectgroups></r>)";
    // The tree stays at the root even though a valid group follows the declaration.
    EXPECT_EQ(Dump(withDoctype), "Root\n");
    ASSERT_EQ(alerts.alerts.size(), 1u);
    for (const auto& a : alerts.alerts) {
        EXPECT_EQ(a.kind, CAlert::kInformation);
        // The message starts with the parser's line and column. It is shown as written, not looked
        // up for translation.
        EXPECT_EQ(a.message.GetUTF8String().rfind("Line No = ", 0), 0u) << a.message.GetUTF8String();
        EXPECT_FALSE(a.messageKey.IsTranslatable());
    }

    alerts.alerts.clear();
    EXPECT_EQ(Dump(R"(<r><projectgroups><projectgroup id="1" name="G"/></projectgr)"), "Root\n");
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].message.GetUTF8String().rfind("Line No = 1 Col No = ", 0), 0u);

    alerts.alerts.clear();
    QLXmlDataHandling reader;
    // A file that does not exist also counts as a failed parse, leaves no document element, and
    // gets one alert.
    reader.InitializeDOMnode((dir.Path() / "missing.xml").string());
    EXPECT_TRUE(reader.IsParseFailed());
    EXPECT_EQ(reader.GetDocumentElement(), nullptr);
    EXPECT_EQ(alerts.alerts.size(), 1u) << "a missing file is reported too";
}

// The text is a std::string because two of the cases are assembled at run time.
struct DoctypeCase {
    const char* what;
    std::string xml;
};

TEST_F(Reader, DocumentsWithADoctypeAreRefusedBeforeAnyEntityIsExpanded) {
    // The file's contents must never appear in a tree or an alert.
    const std::string secret = Write("secret.txt", "TOPSECRET");
    // a0 is "x" and each a(i) is ten references to a(i-1), so a1 would expand to 10 characters, a2
    // to 100, and a11 to 10^11.
    std::string nested = "<!DOCTYPE r [<!ENTITY a0 \"x\">";
    for (int i = 1; i < 12; ++i)
        nested += "<!ENTITY a" + std::to_string(i) + " \"" + [&] {
            std::string s;
            for (int k = 0; k < 10; ++k) s += "&a" + std::to_string(i - 1) + ";";
            return s;
        }() + "\">";
    nested += "]><r><projectgroups><projectgroup id=\"1\" name=\"&a11;\"/></projectgroups></r>";
    // 2,000 references to one 50 KB entity: a small document that would
    // expand to 100 MB.
    std::string wide = "<!DOCTYPE r [<!ENTITY e \"" + std::string(50000, 'e') + "\">]><r>";
    for (int i = 0; i < 2000; ++i) wide += "&e;";
    wide += "</r>";
    // Each case carries its entities inside a DOCTYPE, which is what gets refused.
    const DoctypeCase cases[] = {
        {"an external entity naming a local file",
         R"(<!DOCTYPE r [
<!ELEMENT r (projectgroups)> <!ELEMENT projectgroups (projectgroup*)> <!ELEMENT projectgroup (#PCDATA)>
<!ATTLIST projectgroup id CDATA #IMPLIED name CDATA #IMPLIED>
<!ENTITY s SYSTEM ")" +
             secret + R"(">
]><r><projectgroups><projectgroup id="1" name="G">&s;</projectgroup></projectgroups></r>)"},
        {"entities nested eleven deep", nested},
        {"one large entity referenced often", wide},
    };
    // The parser stops at the declaration itself, with one alert.
    const auto expectRefusedAtTheDeclaration = [&] {
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_EQ(alerts.alerts[0].message.GetUTF8String().rfind("Line No = 1 Col No = 10 ", 0), 0u)
            << alerts.alerts[0].message.GetUTF8String();
    };
    for (const DoctypeCase& c : cases) {
        SCOPED_TRACE(c.what);
        alerts.alerts.clear();
        EXPECT_EQ(Dump(c.xml), "Root\n");
        expectRefusedAtTheDeclaration();

        // The replies to a status change and to a new project are read as a
        // document tree: refused the same way, so nothing is done.
        const std::string reply = Write("reply.xml", c.xml);
        alerts.alerts.clear();
        QLXmlDataHandling status;
        status.InitializeDOMnode(reply);
        EXPECT_TRUE(status.IsParseFailed());
        // ChangeStatus on a failed parse reports false.
        EXPECT_FALSE(status.ChangeStatus());
        expectRefusedAtTheDeclaration();

        alerts.alerts.clear();
        QLXmlDataHandling project;
        project.InitializeDOMnode(reply);
        // CreateProject on a failed parse gives -1.
        EXPECT_EQ(project.CreateProject(), -1);
        expectRefusedAtTheDeclaration();
    }
}

TEST_F(Reader, RepeatedIdsThatWouldMultiplyRecordsStopWithOneWarning) {
    // 200 groups sharing one id, each naming a subgroup of that id, 200
    // projects in that group and 200 status codes of one id: every group
    // would take every project with every status code.
    std::string xml = "<r><statuscodes>";
    // 200 codes with one id, so each project naming "1" would take 200 codes.
    for (int i = 0; i < 200; ++i) xml += "<statuscode id=\"1\" name=\"S\"/>";
    xml += "</statuscodes><projectgroups>";
    // Each of the 200 groups with id 7 holds a subgroup with id 7: that is both a group inside
    // itself and a repeated id.
    for (int i = 0; i < 200; ++i)
        xml +=
            "<projectgroup id=\"7\" name=\"G\"><projectgroups><projectgroup id=\"7\" name=\"G\"/>"
            "</projectgroups></projectgroup>";
    xml += "</projectgroups><projects>";
    for (int i = 0; i < 200; ++i)
        xml += "<project id=\"" + std::to_string(i + 1) + "\" name=\"P\" project_group_id=\"7\" statuscodes=\"1\"/>";
    xml += "</projects></r>";

    const std::string dump = Dump(xml);
    // The group inside itself has its own warning; the budget has one.
    std::vector<std::string> warnings;
    // Only warnings are raised, never information alerts.
    for (const auto& a : alerts.alerts) {
        EXPECT_EQ(a.kind, CAlert::kWarning);
        warnings.push_back(a.message.GetUTF8String());
    }
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "The projects document places a project group inside itself; the repeated group is "
                            "shown empty.",
                            "The projects document repeats ids so often that its tree would not fit in memory; the "
                            "projects tree is incomplete."}));
    // What was built before the budget ran out is shown.
    EXPECT_EQ(dump.rfind("Root\n  G G [id=7 node=", 0), 0u) << dump.substr(0, 200);
    // The dump stays below 64 MiB (64 << 20 bytes).
    EXPECT_LT(dump.size(), size_t{64} << 20);
}

TEST_F(Reader, DeepNestingIsBuiltWithoutNativeRecursion) {
    constexpr int kDepth = 10000;
    std::string xml = "<r><projectgroups>";
    for (int i = 0; i < kDepth; ++i) xml += "<projectgroup id=\"" + std::to_string(i + 1) + "\" name=\"g\">";
    for (int i = 0; i < kDepth; ++i) xml += "</projectgroup>";
    xml += "</projectgroups><projects><project id=\"1\" name=\"deep\" project_group_id=\"" + std::to_string(kDepth) +
           "\"/></projects></r>";
    const std::string dump = Dump(xml);
    // Depth alone is not refused: 10,000 nested groups raise no alert.
    EXPECT_TRUE(alerts.alerts.empty());
    // The project takes number 0 and group i takes number i, so the deepest group is number
    // 10,000. It is indented 2 × 10,000 spaces, and its project two more.
    const std::string last = std::string(2 * kDepth, ' ') + "G g [id=" + std::to_string(kDepth) +
                             " node=" + std::to_string(kDepth) + "]\n" + std::string(2 * kDepth + 2, ' ') +
                             "P deep [id=1 node=0] status= pages=\n";
    ASSERT_GE(dump.size(), last.size());
    EXPECT_EQ(dump.substr(dump.size() - last.size()), last);
}

TEST_F(Reader, HugeAttributeValuesAreKeptWhole) {
    // A 4 MiB name and a list of 1 MiB commas followed by "1".
    const std::string name(4 << 20, 'n');
    std::string codes(1 << 20, ',');
    codes += "1";
    const std::string xml = R"(<r><statuscodes><statuscode id="1"/><statuscode id=""/></statuscodes>)"
                            R"(<projectgroups><projectgroup id="1" name=")" +
                            name +
                            R"("/></projectgroups>)"
                            R"(<projects><project id="2" name="P" project_group_id="1" statuscodes=")" +
                            codes + R"("/></projects></r>)";
    // The codes come out in element order: id 1 first, then the code whose empty id the empty
    // items match, which is shown as 0.
    EXPECT_EQ(Dump(xml), "Root\n  G " + name + " [id=1 node=1]\n    P P [id=2 node=0] status=1,0 pages=\n")
        << "a code without an id is named by the empty ids between commas";
}

TEST_F(Reader, AGroupInsideItselfEndsWithAMessage) {
    const char* xml = R"(<r><projectgroups>
      <projectgroup id="1" name="Outer"><projectgroup id="2" name="Mid"><projectgroup id="1" name="Again"/>
      </projectgroup></projectgroup></projectgroups></r>)";
    // "Again" repeats its grandparent's id 1. It is shown, numbered 2, but with nothing built
    // under it.
    EXPECT_EQ(Dump(xml),
              "Root\n"
              "  G Outer [id=1 node=0]\n"
              "    G Mid [id=2 node=1]\n"
              "      G Again [id=1 node=2]\n");
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].kind, CAlert::kWarning);
}

TEST_F(Reader, LongAndNonLatinPathsAreReadWhole) {
    // Longer than the 255 bytes an 8-bit path buffer would hold, and with
    // characters the 8-bit text encoding lacks.
    std::string sub = "\xD0\xAE\xD0\xB7\xD0\xB5\xD1\x80 \xE2\x82\xAC/";  // "Юзер €"
    // Four 100-character directory levels below the non-Latin one push the path past 400 bytes.
    for (int i = 0; i < 4; ++i) sub += std::string(100, static_cast<char>('a' + i)) + "/";
    const std::string path =
        Write(sub + "projects.xml", R"(<r><projectgroups><projectgroup id="1" name="G"/></projectgroups></r>)");
    ASSERT_GT(path.size(), 400u);
    QLXmlDataHandling reader;
    reader.InitializeDOMnode(path);
    EXPECT_FALSE(reader.IsParseFailed());
    // The stored path is the same string that was passed in.
    EXPECT_EQ(reader.GetDocumentPath(), path);
    // The plug-in's own path reads the same long file.
    EXPECT_EQ(Diagnostics()->DumpProjectTree(PMString(path)), "Root\n  G G [id=1 node=0]\n");
}

}  // namespace

TEST_F(Reader, RepeatedIdsInAListAttachEachCodeOnceInDocumentOrder) {
    // Codes of one id interleaved with others: a project gets every code
    // whose id its list names, once, in the order of the elements, however
    // often and in whatever order the list names the ids.
    const char* xml = R"(<r><statuscodes><statuscode id="1" name="A1"/><statuscode id="2" name="B"/>
      <statuscode id="1" name="A2"/><statuscode id="3" name="C"/><statuscode id="1" name="A3"/>
      <statuscode name="NoID"/></statuscodes>
      <projectgroups><projectgroup id="1" name="G"/></projectgroups><projects>
      <project name="P1" id="1" project_group_id="1" statuscodes="1,1,1"/>
      <project name="P2" id="2" project_group_id="1" statuscodes="3,1,3,2,1"/>
      <project name="P3" id="3" project_group_id="1" statuscodes="2,2,4"/>
      <project name="P4" id="4" project_group_id="1" statuscodes="3,,3"/></projects></r>)";
    // Both readers must give the same codes on the same document.
    for (const bool streamed : {true, false}) {
        SCOPED_TRACE(streamed ? "streamed" : "parsed");
        QLXmlDataHandling reader;
        Tree tree;
        if (streamed) {
            // ScanProjectsDocument is the streaming scan called directly. Numbering and the build
            // then follow in the same order as in Build.
            reader.ScanProjectsDocument(Write("repeated.xml", xml));
            ASSERT_FALSE(reader.IsParseFailed());
            reader.SetNodeCounter(0);
            reader.UpdateChildInfo(tree.root, tree.index);
        } else {
            ASSERT_TRUE(Build(xml, reader, tree));
        }
        std::vector<std::string> codes;
        // Numbers 0 to 3 are the four projects, in document order. Number 4 is the group.
        for (int32 node = 0; node < 4; ++node) {
            const QLPanelNodeData& project = *tree.index.at(node);
            std::string names;
            for (int32 i = 0; i < project.StatusCount(); ++i)
                names += (i ? "," : "") + project.GetNthStatus(i).name.GetUTF8String();
            codes.push_back(project.GetNodeName().GetUTF8String() + ":" + names);
        }
        // An empty id names the code without an id, as it always has.
        EXPECT_EQ(codes, (std::vector<std::string>{"P1:A1,A2,A3", "P2:A1,B,A2,C,A3", "P3:B", "P4:C,NoID"}));
        // The parent's copy shows the same codes as the indexed record.
        const QLPanelNodeData& group = *tree.index.at(4);
        // The group's children are sorted by name, so child 1 is P2's copy, and it carries P2's
        // five codes.
        ASSERT_EQ(group.ChildCount(), 4);
        EXPECT_EQ(group.GetNthChild(1).StatusCount(), 5);
        EXPECT_EQ(group.GetNthChild(1).GetNthStatus(3).name.GetUTF8String(), "C");
    }
}

TEST_F(Reader, AListRepeatingOneIdOverManyCodesIsBuiltWhole) {
    // 250 projects each naming id 1 a thousand times, and a thousand codes
    // of id 1: every project gets the thousand codes once, in order, and the
    // tree fits its budget.
    std::string xml = "<r><statuscodes>";
    // 1,000 codes, all with id 1, and a list naming id 1 a thousand times. That makes 1,000 codes
    // for each of 250 projects, 250,000 in all, built without a warning.
    for (int i = 0; i < 1000; ++i) xml += "<statuscode id=\"1\" name=\"S" + std::to_string(i) + "\"/>";
    xml += "</statuscodes><projectgroups><projectgroup id=\"1\" name=\"G\"/></projectgroups><projects>";
    std::string list = "1";
    for (int i = 1; i < 1000; ++i) list += ",1";
    for (int p = 0; p < 250; ++p)
        xml += "<project name=\"P\" id=\"" + std::to_string(p) + "\" project_group_id=\"1\" statuscodes=\"" + list +
               "\"/>";
    xml += "</projects></r>";
    QLXmlDataHandling reader;
    Tree tree;
    reader.ScanProjectsDocument(Write("repeated.xml", xml));
    ASSERT_FALSE(reader.IsParseFailed());
    reader.SetNodeCounter(0);
    reader.UpdateChildInfo(tree.root, tree.index);
    EXPECT_TRUE(alerts.alerts.empty());
    // 252 records: the root, the group and the 250 projects.
    ASSERT_EQ(tree.index.size(), 252u);
    // Numbers 0 and 249 are the first and last projects in document order.
    for (const int32 node : {0, 249}) {
        const QLPanelNodeData& project = *tree.index.at(node);
        ASSERT_EQ(project.StatusCount(), 1000);
        EXPECT_EQ(project.GetNthStatus(0).name.GetUTF8String(), "S0");
        EXPECT_EQ(project.GetNthStatus(999).name.GetUTF8String(), "S999");
    }
}

TEST_F(Reader, PartialScansReadOnlyAsFarAsTheirValue) {
    // The document breaks after its status codes: the root's attributes and
    // the status codes read without it, a whole scan fails.
    const std::string path = Write("partial.xml", R"(<r create_projects="0" replacepaths="C:\old|/new">
      <statuscodes><statuscode id="4" name="Approved"/></statuscodes>
      <projects><project id="1"></projecs></r>)");
    QLXmlDataHandling root;
    // The Root part reads only the root element's attributes.
    root.ScanProjectsDocumentPart(path, QLXmlDataHandling::ScanPart::Root);
    ASSERT_FALSE(root.IsParseFailed());
    // The value starts at 1, so reading 0 shows that create_projects was applied.
    int16 allowed = 1;
    root.GetCreateProjects(allowed);
    EXPECT_EQ(allowed, 0);
    QLRelinkPaths pairs;
    root.GetRelinkPaths(pairs);
    ASSERT_EQ(pairs.size(), 1u);
    // The pair's first path has its backslash turned into a slash.
    EXPECT_EQ(pairs[0].first.GetUTF8String(), "C:/old");
    K2Vector<StatusCodeInfo> none;
    root.GetStatusCodesInfo(none);
    EXPECT_TRUE(none.empty()) << "the root's scan stops before the status codes";

    QLXmlDataHandling codes;
    // The StatusCodes part stops after the codes, before the broken projects.
    codes.ScanProjectsDocumentPart(path, QLXmlDataHandling::ScanPart::StatusCodes);
    ASSERT_FALSE(codes.IsParseFailed());
    K2Vector<StatusCodeInfo> list;
    codes.GetStatusCodesInfo(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, 4);
    EXPECT_EQ(list[0].name.GetUTF8String(), "Approved");
    EXPECT_TRUE(alerts.alerts.empty());

    QLXmlDataHandling whole;
    // The whole scan reaches the mismatched end tag, fails, and raises an alert.
    whole.ScanProjectsDocument(path);
    EXPECT_TRUE(whole.IsParseFailed());
    EXPECT_FALSE(alerts.alerts.empty());

    // A fault before the part is still a failure.
    alerts.alerts.clear();
    // Here the fault lies inside the statuscodes element, so even the part scan fails.
    QLXmlDataHandling broken;
    broken.ScanProjectsDocumentPart(Write("broken.xml", "<r><statuscodes><x></statuscodes></r>"),
                                    QLXmlDataHandling::ScanPart::StatusCodes);
    EXPECT_TRUE(broken.IsParseFailed());
    EXPECT_FALSE(alerts.alerts.empty());
}

TEST_F(Reader, AProjectIsFoundAsTheTreeShowsIt) {
    // The first project with the id in document order whose group the tree
    // shows; FindProject must agree with the tree's look-up by server id in
    // every case.
    struct Case {
        const char* what;
        const char* xml;
        // The FindProject result must match the project found in the built tree, case by case.
        const char* expected;  // "" for none
    };
    const Case cases[] = {
        {"in a top-level group, the status codes last",
         R"(<r><projectgroups><projectgroup id="1" name="G"/></projectgroups>
            <projects><project id="5" name="Brochure" project_group_id="1" statuscodes="2,1"/></projects>
            <statuscodes><statuscode id="1" name="A"/><statuscode id="2" name="B"/></statuscodes></r>)",
         "Brochure"},
        {"the first one whose group is shown",
         R"(<r><projectgroups><projectgroup id="1" name="G"/></projectgroups><projects>
            <project id="5" name="Hidden" project_group_id="9"/><project id="5" name="Shown" project_group_id="1"/>
            <project id="5" name="Later" project_group_id="1"/></projects></r>)",
         "Shown"},
        {"in a nested group, projects before the groups",
         R"(<r><projects><project id="5" name="Deep" project_group_id="3"/></projects><projectgroups>
            <projectgroup id="1" name="G"><projectgroups><projectgroup id="2" name="H">
            <projectgroup id="3" name="I"/></projectgroup></projectgroups></projectgroup></projectgroups></r>)",
         "Deep"},
        {"group left out for its missing name",
         R"(<r><projectgroups><projectgroup id="1" name=""/></projectgroups>
            <projects><project id="5" name="Lost" project_group_id="1"/></projects></r>)",
         ""},
        {"group below a group left out",
         R"(<r><projectgroups><projectgroup id="-1" name="NoID"><projectgroup id="2" name="Child"/>
            </projectgroup></projectgroups><projects><project id="5" name="Lost" project_group_id="2"/></projects></r>)",
         ""},
        {"no groups", R"(<r><projects><project id="5" name="Lost" project_group_id="0"/></projects></r>)", ""},
        {"another id", R"(<r><projectgroups><projectgroup id="1" name="G"/></projectgroups>
            <projects><project id="6" name="Other" project_group_id="1"/></projects></r>)",
         ""},
        {"an empty name",
         R"(<r><projectgroups><projectgroup id="1" name="G"/></projectgroups>
            <projects><project id="5" project_group_id="1"/></projects></r>)",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("name.xml", c.xml);
        QLXmlDataHandling finder;
        // FindProject returns its own record, which is released when found goes out of scope, or
        // null when no shown project has the id.
        const std::unique_ptr<QLPanelNodeData> found = finder.FindProject(path, 5);
        const std::string name = found ? found->GetNodeName().GetUTF8String() : "";
        EXPECT_EQ(name, c.expected);

        QLXmlDataHandling reader;
        Tree tree;
        ASSERT_TRUE(Build(c.xml, reader, tree));
        const QLPanelNodeData* inTree = nullptr;
        // Only shown projects are indexed, so a project of a hidden group cannot be matched here.
        for (const auto& [number, record] : tree.index)
            if (record->IsProject() && record->GetProjectXMLID() == 5) {
                inTree = record;
                break;
            }
        EXPECT_EQ(name, inTree ? inTree->GetNodeName().GetUTF8String() : "");
        // The codes are compared one by one, which covers the case where the statuscodes element
        // comes after the projects.
        if (found && inTree) {
            ASSERT_EQ(found->StatusCount(), inTree->StatusCount());
            for (int32 i = 0; i < found->StatusCount(); ++i)
                EXPECT_EQ(found->GetNthStatus(i).name.GetUTF8String(), inTree->GetNthStatus(i).name.GetUTF8String());
        }
    }
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(Reader, NumbersReadAsTheirTextWouldInEitherPlatformEncoding) {
    // The document's numbers (ids, group ids, colours): ASCII texts are read
    // without converting them, any other as the platform's text; both give
    // what the text's own reading gives.
    const std::string texts[] = {"42",   " 42",        "+7",         "-7",          "7x",          "",
                                 "x7",   "2147483647", "2147483648", "-2147483649", "99999999999", "  -0",
                                 "\t12", "1 2",        "\u00e97",    "7\u00e9",     "\2405",       "--5"};
    // Both platform encodings are tried for every text.
    for (const auto mode : {PlatformEncoding::Mode::kUTF8, PlatformEncoding::Mode::kMacRoman}) {
        PlatformEncodingScope scope(mode);
        for (const std::string& text : texts) {
            SCOPED_TRACE("\"" + text + "\" in " + PlatformEncoding::ModeName(mode));
            // ReadNumber must equal GetAsNumber on the text read in the platform encoding,
            // including for overflowing, signed, blank and mixed texts.
            EXPECT_EQ(qlprojects::ReadNumber(text), PMString(text, PMString::kEncodingPlatform).GetAsNumber());
        }
    }
}

TEST_F(Reader, StatusListsOfFewAndOfManyIdsAttachEachCodeOnce) {
    // Lists around the length where repeated ids stop being found by
    // comparing and are found through a set: each gives every code of the
    // ids it names once, in the order of the status code elements.
    struct Case {
        int ids;  // the list's length: ids 4 down to 1 over and over, then 3
    };
    const Case cases[] = {{1}, {15}, {16}, {17}, {40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ids) + " ids");
        std::string list;
        // Builds the list as 4, 3, 2, 1 repeated, ending with 3. For 5 ids that is "4,3,2,1,3".
        // For 1 id it is just "3".
        for (int i = 0; i < c.ids; ++i) list += (i ? "," : "") + std::to_string(i + 1 < c.ids ? 4 - i % 4 : 3);
        const std::string xml = R"(<r><statuscodes><statuscode id="1" name="A"/><statuscode id="2" name="B"/>
          <statuscode id="3" name="C1"/><statuscode id="4" name="D"/><statuscode id="3" name="C2"/>
          <statuscode id="5" name="E"/></statuscodes>
          <projectgroups><projectgroup id="1" name="G"/></projectgroups><projects>
          <project name="P" id="1" project_group_id="1" statuscodes=")" +
                                list + R"("/></projects></r>)";
        QLXmlDataHandling reader;
        Tree tree;
        reader.ScanProjectsDocument(Write("few-and-many.xml", xml));
        ASSERT_FALSE(reader.IsParseFailed());
        reader.SetNodeCounter(0);
        reader.UpdateChildInfo(tree.root, tree.index);
        const QLPanelNodeData& project = *tree.index.at(0);
        std::string names;
        for (int32 i = 0; i < project.StatusCount(); ++i)
            names += (i ? "," : "") + project.GetNthStatus(i).name.GetUTF8String();
        // A list of one id names only 3, giving C1 and C2. Every longer list names 1 to 4, giving
        // every code except E, once each, in element order.
        EXPECT_EQ(names, c.ids == 1 ? "C1,C2" : "A,B,C1,D,C2");
    }
}

TEST_F(Reader, AttachedRecordsLeaveAnIndexedNumberToItsFirstRecord) {
    // Records attached to a parent are indexed by number: a number the index
    // already has keeps its record, and of two new records with one number
    // the first attached (in name order) is the indexed one. Every record is
    // attached all the same.
    QLXmlDataHandling reader;
    Tree tree;
    // Each record gets id 100 plus its number, is marked as a project, and is indexed under its
    // number.
    auto make = [](const char* name, int32 number) {
        auto record = std::make_unique<QLPanelNodeData>();
        record->SetData(PMString(name), 100 + number, true, number);
        return record;
    };
    auto existing = make("Old", 7);
    QLPanelNodeData* old = existing.get();
    tree.index.emplace(7, existing.release());
    // a and c share number 9, b shares 7 with Old, and d alone has 3.
    auto a = make("a", 9), b = make("b", 7), c = make("c", 9), d = make("d", 3);
    K2Vector<QLPanelNodeData*> siblings{d.get(), c.get(), b.get(), a.get()};
    // The siblings are passed out of name order; the parent receives them sorted by name.
    reader.UpdateProjectTree(siblings, tree.root, tree.index);

    // Old keeps number 7, and b is attached without being indexed.
    EXPECT_EQ(tree.index.at(7), old);
    // a is attached before c in name order, so a holds number 9.
    EXPECT_EQ(tree.index.at(9), a.get());
    EXPECT_EQ(tree.index.at(3), d.get());
    EXPECT_EQ(tree.index.size(), 4u);
    std::string names;
    for (int32 i = 0; i < tree.root->ChildCount(); ++i)
        names += tree.root->GetNthChild(i).GetNodeName().GetUTF8String();
    // All four records are attached to the root, whether they were indexed or not.
    EXPECT_EQ(names, "abcd");
    // The indexed ones belong to the tree now.
    a.release();
    d.release();
}
