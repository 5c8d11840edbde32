/*
 * Fills a QLProjectsIndex in one pass, fed either by a DOM tree walk or by the streaming parser's
 * events. Both call StartElement, EndElement, Text and OtherNode in document order. StartElement
 * counts the node in its parent's container and lets the root step and the three section steps
 * read it, pushing a frame that EndElement pops to close page ranges, waiting lists and sections.
 * Groups and projects wait on stacks until a `projectgroups` or `pages` element claims them.
 * ScanFile sets up the streaming parser and can stop it once the caller's test is met.
 */
#include "quillonui/xml/QLProjectsScanner.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/framework/XMLElementDecl.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "quillonui/common/XMLStringUtils.h"
#include "quillonui/xml/QLDOMErrorHandler.h"
#include "quillonui/xml/QLProjectsText.h"

using xercesc::DOMElement;
using xercesc::DOMNode;
using xercesc::XMLString;
using namespace qlprojects;

namespace {

// Element names the scan matches, compared with XMLString::equals against the name each event
// passes.
constexpr XMLCh kProjectGroups[] = u"projectgroups";
constexpr XMLCh kProjectGroup[] = u"projectgroup";
constexpr XMLCh kProjects[] = u"projects";
constexpr XMLCh kProject[] = u"project";
constexpr XMLCh kPages[] = u"pages";
constexpr XMLCh kPage[] = u"page";
constexpr XMLCh kStatusCodes[] = u"statuscodes";
constexpr XMLCh kStatusCode[] = u"statuscode";

// Attribute names; `statuscodes` is also an element name, hence its own constant for the project
// attribute.
constexpr XMLCh kName[] = u"name";
constexpr XMLCh kID[] = u"id";
constexpr XMLCh kFileNameText[] = u"filename_text";
constexpr XMLCh kStatusCodesAttr[] = u"statuscodes";
constexpr XMLCh kProjectGroupID[] = u"project_group_id";
constexpr XMLCh kDescription[] = u"description";
constexpr XMLCh kBgColor[] = u"bgcolor";
constexpr XMLCh kTextColor[] = u"textcolor";
constexpr XMLCh kPageFrom[] = u"pagefrom";
constexpr XMLCh kPageTo[] = u"pageto";

}  // namespace

// Attribute lookup on a DOM element. It holds a reference, so it lives only for the one
// StartElement call it is made for.
class QLProjectsScanner::TreeAttributes : public AttributeSource {
public:
    explicit TreeAttributes(const DOMElement& element) : element_(element) {}
    const XMLCh* Get(const XMLCh* name) const override {
        const xercesc::DOMAttr* attribute = element_.getAttributeNode(name);
        return attribute ? attribute->getValue() : nullptr;
    }

private:
    const DOMElement& element_;
};

namespace {

// The attribute's platform text into `text`; false (and `text` left alone)
// when the element lacks it.
bool Read(const QLProjectsScanner::AttributeSource& attributes, const XMLCh* name, std::string& text) {
    const XMLCh* value = attributes.Get(name);
    if (!value) return false;
    text = XMLStringUtils::ToPlatform(value);
    return true;
}

// An empty attribute gives an empty string, a missing one no value, so the root's readers can tell
// the two apart.
std::optional<std::string> ReadOptional(const QLProjectsScanner::AttributeSource& attributes, const XMLCh* name) {
    std::string text;
    if (!Read(attributes, name, text)) return std::nullopt;
    return text;
}

}  // namespace

// Two Text calls in a row add 1 to the count, while Text, OtherNode, Text adds 3, matching how
// many nodes the document tree would hold.
void QLProjectsScanner::CountChild(bool text) {
    // The root element and nodes outside it have no open parent and are not counted.
    if (stack_.empty()) return;
    Frame& parent = stack_.back();
    if (text && parent.lastChildText) return;  // the open text node goes on
    // An element or any other node ends a text run, so the next text counts again.
    parent.lastChildText = text;
    if (parent.container != QLProjectsIndex::kNone) ++index_.containers[parent.container].nodeCount;
}

void QLProjectsScanner::StartElement(const XMLCh* name, const AttributeSource& attributes) {
    // Counted before this element's frame is pushed, so it counts in its parent, and the section
    // steps below still see the parent as stack_.back().
    CountChild(false);
    Frame frame;
    // The first element is the root; only its attributes are read and it opens no section.
    if (stack_.empty()) {
        StartRoot(attributes);
    } else {
        // Each section is the first element of its name below the root.
        StartInGroups(name, attributes, frame);
        StartInStatusCodes(name, attributes, frame);
        StartInProjects(name, attributes, frame);
    }
    // Pushed even when no step marked it, so each StartElement is matched by exactly one pop in
    // EndElement.
    stack_.push_back(frame);
}

void QLProjectsScanner::StartRoot(const AttributeSource& attributes) {
    QLProjectsIndex::RootAttributes& root = index_.root;
    root.authenticated = ReadOptional(attributes, kAuthenticated);
    root.type = ReadOptional(attributes, kType);
    root.createProjects = ReadOptional(attributes, kCreateProjects);
    root.fileName = ReadOptional(attributes, kFileName);
    root.replacePaths = ReadOptional(attributes, kReplacePaths);
    // RootRead reports this to a caller that stops the parse early.
    rootRead_ = true;
}

void QLProjectsScanner::StartInGroups(const XMLCh* name, const AttributeSource& attributes, Frame& frame) {
    // The first `projectgroups` anywhere below the root opens the section and becomes the root
    // container; once the section is Done, later ones are not read.
    if (groups_ == Section::NotSeen && XMLString::equals(name, kProjectGroups)) {
        groups_ = Section::Inside;
        frame.endsGroups = true;
        frame.container = index_.containers.size();
        index_.containers.emplace_back();
        index_.rootContainer = frame.container;
    } else if (groups_ == Section::Inside) {
        if (XMLString::equals(name, kProjectGroup)) {
            std::string groupName;
            Read(attributes, kName, groupName);
            // An absent `id` gives kNoID; text_ is the shared scratch buffer.
            const int32 id = Read(attributes, kID, text_) ? ReadNumber(text_) : QLProjectsIndex::kNoID;
            const size_t parent = stack_.back().container;
            // The group is listed in the container of the innermost open element only when that
            // element has a container and the group has both a name and an id.
            if (parent != QLProjectsIndex::kNone && id != QLProjectsIndex::kNoID && !groupName.empty())
                index_.containers[parent].groups.push_back({std::move(groupName), id});
            // Each group element starts as its own container, so its children count there until a
            // `projectgroups` below it claims the group.
            frame.container = index_.containers.size();
            index_.containers.emplace_back();
            // Only the first group with an id gets a slot; a later one with the same id keeps a
            // container for counting but gets no slot and waits for nothing.
            const auto [slot, first] = index_.groupByID.emplace(id, index_.groupContainers.size());
            if (first) {
                frame.groupSlot = slot->second;
                index_.groupContainers.push_back(frame.container);
                // Waits as an open group that has no `projectgroups` yet.
                groupsWaiting_.push_back(frame.groupSlot);
            }
        } else if (XMLString::equals(name, kProjectGroups)) {
            // A nested `projectgroups` opens a container that every waiting group takes, after
            // which none waits. Example: group 7 waits in slot 2, and its `projectgroups` opens as
            // container 5, so groupContainers[2] becomes 5.
            frame.container = index_.containers.size();
            index_.containers.emplace_back();
            for (const size_t slot : groupsWaiting_) index_.groupContainers[slot] = frame.container;
            groupsWaiting_.clear();
        }
    }
}

void QLProjectsScanner::StartInStatusCodes(const XMLCh* name, const AttributeSource& attributes, Frame& frame) {
    if (statusCodes_ == Section::NotSeen && XMLString::equals(name, kStatusCodes)) {
        statusCodes_ = Section::Inside;
        frame.endsStatusCodes = true;
    } else if (statusCodes_ == Section::Inside && XMLString::equals(name, kStatusCode)) {
        StatusCodeInfo info;
        std::string idText;
        // idText stays empty when `id` is missing, so such codes collect under the empty key and
        // info.id keeps its default.
        if (Read(attributes, kID, idText)) info.id = ReadNumber(idText);
        if (Read(attributes, kName, text_)) info.name = PlatformText(text_);
        if (Read(attributes, kDescription, text_)) info.description = PlatformText(text_);
        if (Read(attributes, kBgColor, text_)) info.bgcolor = ReadNumber(text_);
        if (Read(attributes, kTextColor, text_)) info.textcolor = ReadNumber(text_);
        // The position is taken before the push, so it names this code; appending in document
        // order keeps each list ascending.
        index_.statusByID[idText].push_back(static_cast<uint32_t>(index_.statusCodes.size()));
        // Shared and immutable, so the tree's records can hold the same code.
        index_.statusCodes.push_back(std::make_shared<const StatusCodeInfo>(std::move(info)));
    }
}

void QLProjectsScanner::StartInProjects(const XMLCh* name, const AttributeSource& attributes, Frame& frame) {
    if (projects_ == Section::NotSeen && XMLString::equals(name, kProjects)) {
        projects_ = Section::Inside;
        frame.endsProjects = true;
        index_.projectsSection = true;
    } else if (projects_ == Section::Inside) {
        if (XMLString::equals(name, kProject)) {
            const int32 id = Read(attributes, kID, text_) ? ReadNumber(text_) : QLProjectsIndex::kNoID;
            // With KeepOnlyProject set, a project with another id is not indexed and its frame
            // stays unmarked.
            if (onlyProject_ && id != *onlyProject_) return;
            QLProjectsIndex::Project project;
            Read(attributes, kName, project.name);
            project.id = id;
            Read(attributes, kFileNameText, project.fileNameText);
            Read(attributes, kStatusCodesAttr, project.statusCodes);
            // Cleared first so that a missing `project_group_id` is read from empty text rather
            // than from what an earlier attribute left in the scratch buffer.
            text_.clear();
            Read(attributes, kProjectGroupID, text_);
            project.groupID = ReadNumber(text_);
            frame.project = index_.projects.size();
            // The project waits for a `pages` element below it.
            projectsWaiting_.push_back(frame.project);
            index_.projects.push_back(std::move(project));
        } else if (onlyProject_) {
            return;  // no pages are read
        } else if (XMLString::equals(name, kPages)) {
            // A `pages` element opens a range only while a project waits. Every waiting project
            // takes the range and stops waiting, which holds a project to its first `pages`.
            if (!projectsWaiting_.empty()) {
                frame.pageRange = index_.pageRanges.size();
                // The range starts empty at the current end of pages, and EndElement sets its end.
                // Example: with 5 pages already read, a `pages` holding two `page` elements ends
                // as {5, 7}.
                index_.pageRanges.push_back({index_.pages.size(), index_.pages.size()});
                for (const size_t project : projectsWaiting_) index_.projects[project].pageRange = frame.pageRange;
                projectsWaiting_.clear();
                ++pageRangesOpen_;
            }
        } else if (XMLString::equals(name, kPage) && pageRangesOpen_ > 0) {
            PageInfo range;
            if (Read(attributes, kPageFrom, text_)) range.firstPage = ReadNumber(text_);
            if (Read(attributes, kPageTo, text_)) range.lastPage = ReadNumber(text_);
            index_.pages.push_back(range);
        }
    }
}

void QLProjectsScanner::EndElement() {
    if (stack_.empty()) return;
    // Copied before pop_back, which would otherwise leave a reference to a removed element.
    const Frame frame = stack_.back();
    stack_.pop_back();
    // A group or project that found no `projectgroups` or `pages` below it
    // is the last one waiting.
    if (frame.groupSlot != QLProjectsIndex::kNone && !groupsWaiting_.empty() &&
        groupsWaiting_.back() == frame.groupSlot)
        groupsWaiting_.pop_back();
    if (frame.project != QLProjectsIndex::kNone && !projectsWaiting_.empty() &&
        projectsWaiting_.back() == frame.project)
        projectsWaiting_.pop_back();
    // Closing a range sets its end to the number of pages read so far, which takes in every page
    // below it.
    if (frame.pageRange != QLProjectsIndex::kNone) {
        index_.pageRanges[frame.pageRange].end = index_.pages.size();
        --pageRangesOpen_;
    }
    // Nothing stays waiting past the section, and later `projectgroups` or `projectgroup` elements
    // are not read.
    if (frame.endsGroups) {
        groups_ = Section::Done;
        groupsWaiting_.clear();
    }
    // A later `statuscodes` element is not read, and StatusCodesRead now answers true.
    if (frame.endsStatusCodes) statusCodes_ = Section::Done;
    if (frame.endsProjects) {
        projects_ = Section::Done;
        // Projects still waiting at the section's end get no pages.
        projectsWaiting_.clear();
    }
}

void QLProjectsScanner::Text() { CountChild(true); }

void QLProjectsScanner::OtherNode() { CountChild(false); }

// A null root leaves the index untouched.
void QLProjectsScanner::ScanDocument(const DOMElement* root, QLProjectsIndex& index) {
    if (!root) return;
    // A fresh scanner for each walk; KeepOnlyProject is not set on it, so every project and its
    // pages are indexed.
    QLProjectsScanner scanner(index);
    // Depth first in document order, with an explicit stack of open
    // elements: the document's depth needs no native stack.
    const DOMNode* node = root;
    while (node) {
        bool descend = false;
        switch (node->getNodeType()) {
            case DOMNode::ELEMENT_NODE: {
                const auto* element = static_cast<const DOMElement*>(node);
                scanner.StartElement(element->getNodeName(), TreeAttributes(*element));
                descend = true;
                break;
            }
            case DOMNode::TEXT_NODE: scanner.Text(); break;
            // A CDATA section counts as a node of its own, as in the streaming handler, and does
            // not join neighbouring text.
            case DOMNode::CDATA_SECTION_NODE: scanner.OtherNode(); break;
            default:  // comments, processing instructions, entity references
                scanner.OtherNode();
                break;
        }
        // An element without children is opened and closed at once; a childless root ends the walk
        // there.
        if (descend) {
            if (const DOMNode* child = node->getFirstChild()) {
                node = child;
                continue;
            }
            scanner.EndElement();
            if (node == root) break;
        }
        // Up to the next sibling, closing the elements left on the way.
        while (node != root && !node->getNextSibling()) {
            node = node->getParentNode();
            scanner.EndElement();
        }
        // The root's own siblings are never visited.
        node = node == root ? nullptr : node->getNextSibling();
    }
}

void QLProjectsScanner::ShowError(const xercesc::SAXParseException& error) {
    // Marks the error for SawErrors, then shows it in the same alert form as the DOM parses.
    errorSeen_ = true;
    QLDOMErrorHandler::ShowError(static_cast<int64>(error.getLineNumber()), static_cast<int64>(error.getColumnNumber()),
                                 error.getMessage());
}

// Warnings, errors and fatal errors are all shown and marked alike; none of these handlers throws.
void QLProjectsScanner::warning(const xercesc::SAXParseException& error) { ShowError(error); }
void QLProjectsScanner::error(const xercesc::SAXParseException& error) { ShowError(error); }
void QLProjectsScanner::fatalError(const xercesc::SAXParseException& error) { ShowError(error); }

namespace {

// The streaming parser: the scanner's document events go straight to the
// scan, so no document tree and no per-node objects are made.
class StreamParser : public xercesc::SAXParser {
public:
    explicit StreamParser(QLProjectsScanner& scan) : scan_(scan) {}

    // The parser has no setting of its own for refusing a document type
    // declaration; its scanner has (the one the DOM parser's setting sets).
    // The scanner is the parser's own, handed out read-only.
    void RefuseDoctype() { const_cast<xercesc::XMLScanner&>(getScanner()).setDisallowDTD(true); }

    void startElement(const xercesc::XMLElementDecl& element, const unsigned int, const XMLCh* const,
                      const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes, const XMLSize_t count,
                      const bool isEmpty, const bool) override {
        // The Attributes wrapper refers to the event's list and lasts only for this call.
        scan_.StartElement(element.getFullName(), Attributes(attributes, count));
        // An empty element gets no end event of its own.
        if (isEmpty) scan_.EndElement();
    }
    void endElement(const xercesc::XMLElementDecl&, const unsigned int, const bool, const XMLCh* const) override {
        scan_.EndElement();
    }
    // Zero-length pieces add no node.
    void docCharacters(const XMLCh* const, const XMLSize_t length, const bool cdataSection) override {
        // A CDATA section comes whole, as one node of its own.
        if (cdataSection)
            scan_.OtherNode();
        else if (length > 0)
            scan_.Text();
    }
    void ignorableWhitespace(const XMLCh* const, const XMLSize_t length, const bool) override {
        // Counted as text, so it joins any text right next to it.
        if (length > 0) scan_.Text();
    }
    // The document tree takes XML versions 1.0 and 1.1 only and refuses
    // any other the scanner lets through: so does the scan, in the same way.
    void XMLDecl(const XMLCh* const version, const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        // An absent or empty version is let through; any other version ends the parse with an
        // exception for ScanFile's caller.
        if (version && *version && !XMLString::equals(version, xercesc::XMLUni::fgVersion1_0) &&
            !XMLString::equals(version, xercesc::XMLUni::fgVersion1_1))
            throw xercesc::DOMException(xercesc::DOMException::NOT_SUPPORTED_ERR);
    }
    void docComment(const XMLCh* const) override { scan_.OtherNode(); }
    void docPI(const XMLCh* const, const XMLCh* const) override { scan_.OtherNode(); }

private:
    // Looks attributes up by qualified name, since namespaces are off, scanning only the first
    // `count` entries, the ones this event reports.
    class Attributes : public QLProjectsScanner::AttributeSource {
    public:
        Attributes(const xercesc::RefVectorOf<xercesc::XMLAttr>& list, XMLSize_t count) : list_(list), count_(count) {}
        const XMLCh* Get(const XMLCh* name) const override {
            for (XMLSize_t i = 0; i < count_; ++i) {
                const xercesc::XMLAttr* attribute = list_.elementAt(i);
                if (XMLString::equals(attribute->getQName(), name)) return attribute->getValue();
            }
            return nullptr;
        }

    private:
        const xercesc::RefVectorOf<xercesc::XMLAttr>& list_;
        XMLSize_t count_;
    };

    QLProjectsScanner& scan_;
};

}  // namespace

void QLProjectsScanner::ScanFile(const XMLCh* systemID, xercesc::SecurityManager* security,
                                 const std::function<bool()>& enough) {
    StreamParser parser(*this);
    parser.setDoNamespaces(false);
    parser.setDoSchema(false);
    parser.setValidationScheme(xercesc::SAXParser::Val_Never);
    parser.setDisableDefaultEntityResolution(true);
    parser.setSecurityManager(security);
    parser.RefuseDoctype();
    // Parser errors come to this object's warning, error and fatalError.
    parser.setErrorHandler(this);
    // The parser passes its scanner's events on only while a document
    // handler is installed; the overrides above take them all, so the
    // handler itself is never called.
    xercesc::HandlerBase unused;
    parser.setDocumentHandler(&unused);
    // Without `enough`, the whole document is parsed in one call.
    if (!enough) {
        parser.parse(systemID);
        return;
    }
    // Piece by piece, so that the parse can end where the reader has what it
    // needs.
    xercesc::XMLPScanToken token;
    // A false parseFirst means the parse did not get past its start; the index keeps whatever it
    // already holds.
    if (!parser.parseFirst(systemID, token)) return;
    // parseNext answers false once the document has ended, and `enough` is not asked after that.
    while (parser.parseNext(token)) {
        if (enough()) {
            parser.parseReset(token);  // closes the file now
            return;
        }
    }
}
