#pragma once
// Fills a QLProjectsIndex from a projects document in one pass over its
// nodes in document order. The same pass serves both ways of reading a
// document: as the parser's streaming handler, when a projects document is
// read only to be judged and built into the tree (no document tree is ever
// made), and as a walk over a document the DOM parser has already made.
// Either way the index holds exactly what a walk of the document tree finds.
//
// As the streaming parser's error handler it shows the parser's errors,
// warnings included, each in its own information alert, in the form of
// QLDOMErrorHandler, and remembers that one was seen.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <xercesc/sax/ErrorHandler.hpp>

#include "quillonui/xml/QLProjectsIndex.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
class SecurityManager;
XERCES_CPP_NAMESPACE_END

class QLProjectsScanner : public xercesc::ErrorHandler {
public:
    explicit QLProjectsScanner(QLProjectsIndex& index) : index_(index) {}

    // Walks the document below and including `root`, a parsed document's root
    // element, into the index.
    static void ScanDocument(const xercesc::DOMElement* root, QLProjectsIndex& index);
    // Reads the file at `systemID` with the streaming parser into the index,
    // with the settings of the plug-in's DOM parses: no namespaces, schema or
    // validation, nothing fetched from outside, a document type declaration
    // refused where it starts, entity expansion bounded by `security`. The
    // parser's exceptions are the caller's to catch.
    // With `enough`, the parse stops as soon as `enough` answers true (it is
    // asked after each piece of the document): the rest of the document is
    // neither read nor checked.
    void ScanFile(const XMLCh* systemID, xercesc::SecurityManager* security, const std::function<bool()>& enough = {});

    // Keeps only the projects whose `id` reads as `serverID`, without their
    // pages: what finding one project's name needs. Before a scan.
    void KeepOnlyProject(int32 serverID) { onlyProject_ = serverID; }

    bool SawErrors() const { return errorSeen_; }
    // How far the scan has come: the root element's attributes are read; the
    // first `statuscodes` element, or the first `projectgroups` element (and
    // with it every group of the tree), has ended.
    bool RootRead() const { return rootRead_; }
    bool StatusCodesRead() const { return statusCodes_ == Section::Done; }
    bool GroupsRead() const { return groups_ == Section::Done; }

    // The streaming parser's error handler.
    void warning(const xercesc::SAXParseException& error) override;
    void error(const xercesc::SAXParseException& error) override;
    void fatalError(const xercesc::SAXParseException& error) override;
    void resetErrors() override {}

    // An attribute's value by name, null when the element lacks it.
    class AttributeSource {
    public:
        virtual ~AttributeSource() = default;
        virtual const XMLCh* Get(const XMLCh* name) const = 0;
    };

    // The nodes of the document, in document order. A text node may come in
    // pieces: text right after text joins it.
    void StartElement(const XMLCh* name, const AttributeSource& attributes);
    void EndElement();
    void Text();
    void OtherNode();  // comments, processing instructions, CDATA sections

private:
    class TreeAttributes;

    // What an open element is to the scan.
    struct Frame {
        size_t container = QLProjectsIndex::kNone;  // its container, when it may be one
        size_t groupSlot = QLProjectsIndex::kNone;  // a group counted by its id
        size_t project = QLProjectsIndex::kNone;    // a project
        size_t pageRange = QLProjectsIndex::kNone;  // a `pages` element projects read
        bool lastChildText = false;                 // a text node is open: more text joins it
        bool endsGroups = false, endsStatusCodes = false, endsProjects = false;
    };
    // Where the scan is relative to the three sections the index reads.
    enum class Section { NotSeen, Inside, Done };

    // The steps of StartElement: the root's attributes, and an element's
    // part in each of the three sections (`frame` is the element's own).
    void StartRoot(const AttributeSource& attributes);
    void StartInGroups(const XMLCh* name, const AttributeSource& attributes, Frame& frame);
    void StartInStatusCodes(const XMLCh* name, const AttributeSource& attributes, Frame& frame);
    void StartInProjects(const XMLCh* name, const AttributeSource& attributes, Frame& frame);
    // A child node of the innermost open element.
    void CountChild(bool text);
    void ShowError(const xercesc::SAXParseException& error);

    QLProjectsIndex& index_;
    std::vector<Frame> stack_;
    Section groups_ = Section::NotSeen;
    Section statusCodes_ = Section::NotSeen;
    Section projects_ = Section::NotSeen;
    std::vector<size_t> groupsWaiting_;    // group slots still without a `projectgroups`
    std::vector<size_t> projectsWaiting_;  // projects still without a `pages`
    size_t pageRangesOpen_ = 0;
    bool errorSeen_ = false;
    bool rootRead_ = false;
    std::optional<int32> onlyProject_;
    std::string text_;  // scratch
};
