#pragma once
// The reader of the projects document: parses a document file into a DOM and
// builds the records of the projects tree from it on demand.
//
// One reader serves one document read; the panel data model keeps one for
// the life of the panel, and its node counter gives the tree's node numbers.
// Records the reader creates are heap objects; once attached to the tree
// they belong to the node index the caller passes. Project records that no
// group of the tree takes are freed by the reader at the end of the build.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <xercesc/util/XercesDefs.hpp>

#include "host/sdk/HostTypes.h"
#include "host/sdk/K2Vector.h"
#include "host/sdk/UIDRef.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanel/StatusCodeInfo.h"
#include "quillonui/xml/QLProjectsIndex.h"
#include "quillonui/xml/QLRelinkPaths.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
class DOMLSParser;
class DOMNode;
class SecurityManager;
XERCES_CPP_NAMESPACE_END

class QLDOMErrorHandler;
class QLProjectsScanner;
class QLTreeBuild;

class IDocument;

class QLXmlDataHandling {
public:
    // The longest server message an alert shows whole (in characters); a
    // longer one is cut and ends with "…".
    static constexpr size_t kMaxServerMessageCharacters = 2000;

    QLXmlDataHandling();
    ~QLXmlDataHandling();
    QLXmlDataHandling(const QLXmlDataHandling&) = delete;
    QLXmlDataHandling& operator=(const QLXmlDataHandling&) = delete;

    // Parsing.

    // Parses the file at `path` (the file system's own bytes, UTF-8 here, any
    // length: a path is never squeezed through the 8-bit text encoding, which
    // would lose the characters it lacks) and empties
    // the projects-by-group map. Every parse error is shown in its own
    // information alert; afterwards IsParseFailed() tells whether the
    // document can be read.
    void InitializeDOMnode(std::string_view path);
    // Reads the projects document at `path` in one streaming pass, keeping
    // only what the tree build and the readers of the root's attributes need
    // (no document tree is made: the readers of the document's text, ChangeStatus
    // and CreateProject, see none). Errors, alerts and IsParseFailed() as for
    // InitializeDOMnode; counted as a parse.
    void ScanProjectsDocument(std::string_view path);
    // What ScanProjectsDocumentPart reads: the root element's attributes (the
    // readers of the root's attributes), or the document up to the end of its
    // first `statuscodes` element (GetStatusCodesInfo too).
    enum class ScanPart { Root, StatusCodes };
    // ScanProjectsDocument, stopping where `part` ends: the rest of the
    // document is neither read nor checked, and no tree can be built.
    void ScanProjectsDocumentPart(std::string_view path, ScanPart part);
    // The record of the project with server id `serverID` as the tree built
    // from the projects document at `path` holds it (of several projects
    // with that id, the first in document order whose group the tree shows:
    // its name, ids, file name text and status codes; its pages are not
    // read), without building the tree: null when the tree would not show
    // such a project or the document does not read. The scan ends at that
    // project once the groups and the status codes are read. The record is
    // numbered from the node counter. Errors and alerts as for
    // ScanProjectsDocument; afterwards the reader has no document.
    std::unique_ptr<QLPanelNodeData> FindProject(std::string_view path, int32 serverID);
    // True after construction and after a failed parse, false after a
    // successful one. Readers are called only when it is false.
    bool IsParseFailed() const { return parseFailed_; }
    // The parsed document's root element; null until a parse succeeds.
    xercesc::DOMElement* GetDocumentElement() const { return documentElement_; }
    // The path of the last parse, as given.
    const std::string& GetDocumentPath() const { return path_; }
    // Takes the parse `other` made (its document, or its failure) as this
    // reader's own, as if this reader had parsed the file at `path`; `other`
    // is left as after construction. The node counter stays.
    void AdoptParse(QLXmlDataHandling& other, std::string_view path);
    // Frees the parsed document and its lookups once the tree is built: the
    // readers then act as without a document. The node counter and the
    // records the builds made stay.
    void ReleaseDocument();

    // The node counter: the next node number to give. Reset to 0 before each
    // build of the panel tree.
    int32 GetNodeCounter() const { return nodeCounter_; }
    void SetNodeCounter(int32 value) { nodeCounter_ = value; }

    // Tree building.

    // Appends every status code below the document's first `statuscodes`
    // element, in document order.
    void GetStatusCodesInfo(K2Vector<StatusCodeInfo>& list);
    // Builds the children of the root (server id -1) or of a group record,
    // and of all groups below it, numbering new records from the node counter
    // and indexing them in `index`. A root build first makes all project
    // records. A build keeps within a budget of record memory proportional
    // to the document's size (kRecordBytesPerDocumentByte per byte, plus
    // kRecordBytesMargin), counting every record made and every copy a
    // parent takes: a document whose repeated ids would multiply its records
    // past it stops the build with one warning, and the tree shows what was
    // built.
    void UpdateChildInfo(QLPanelNodeData* record, QLPanelNodeIndex& index);
    // The root's build of UpdateChildInfo for a reader that needs its
    // document no more: the parsed document is freed as soon as the project
    // records are made (the rest of the build reads only what the scan of
    // the groups kept), so the build's peak stays near the document's. The
    // reader then acts as after ReleaseDocument.
    void BuildTreeReleasingDocument(QLPanelNodeData* root, QLPanelNodeIndex& index);
    // Attaches new sibling records to `parent`: sorts them by name, then for
    // each sets its parent, appends a copy to the parent's children, indexes
    // it (an existing entry for its number stays) and, for a group, builds
    // its children.
    void UpdateProjectTree(K2Vector<QLPanelNodeData*>& siblings, QLPanelNodeData* parent, QLPanelNodeIndex& index);

    // Server replies and the root attributes of the projects document. Each
    // works on the parsed document's root element and does nothing (or
    // answers its failure value) when there is none.

    // Judges a projects reply saved at `tempPath` (this reader's document).
    // When the server accepted the credentials, sets `authenticated` to 1
    // (otherwise leaves it alone); when the reply is also a new projects
    // document, it replaces the file at `projectsPath`, the cached projects
    // document, and the answer is true. The replacement is atomic: the old
    // document stays whole until the new one is complete. Wrong credentials
    // remove the cached document and show a warning; missing rights show a
    // warning and keep it.
    bool16 UpdateProjectsInfo(const PMString& tempPath, const PMString& projectsPath, int16& authenticated);
    // True when a status-change reply reports the change done; a refusal
    // shows the server's message (when it has one) in an error alert.
    bool16 ChangeStatus();
    // The server id of the project a new-project reply reports, or -1. Only
    // a whole number of decimal digits (no sign, nothing after it), within
    // int32 and above 0, is a created project; any other non-empty reply is
    // a refusal and shows the server's message (when it has one) in an error
    // alert.
    int32 CreateProject();
    // Sets `allowed` to false exactly when `create_projects` is "0", else
    // true; leaves it alone without a document.
    void GetCreateProjects(int16& allowed);
    // Appends the file name template (`filename`) when it is not empty.
    void GetFileNameDefination(PMString& fileName);
    // Appends the relink path pairs of `replacepaths`: entries separated by
    // ";", each an old and a new path separated by the first "|" (an entry
    // without one stands for both); backslashes in old paths become slashes.
    void GetRelinkPaths(QLRelinkPaths& pairs);

    // Job ticket writer. Writes the one-element job ticket for a hot folder:
    // the document's name and path, the project code, the status id and the
    // names of the pages, in UTF-8. Needs no parsed document. True when the
    // ticket was written. The ticket goes through AtomicFileWriter: it
    // appears whole or not at all; TicketNoSpace tells a full disk.
    bool16 ExportXML(const PMString& ticketPath, const PMString& documentPath, const PMString& documentName,
                     IDocument* document, const UIDList& pages, const PMString& projectCode, const PMString& statusID);
    bool TicketNoSpace() const { return ticketNoSpace_; }

    // The record budget of a build (see UpdateChildInfo).
    static constexpr size_t kRecordBytesPerDocumentByte = 32;
    static constexpr size_t kRecordBytesMargin = size_t{16} << 20;

private:
    // Starts a parse of `path`: counts it, forgets the last one and its
    // records, notes the file's size and sets the parser up; false (after
    // the message) when the parser cannot be started.
    bool BeginParse(std::string_view path);
    // The streaming scan of ScanProjectsDocument: `setUp` prepares the
    // scanner, and the scan stops once `enough` answers true.
    void Scan(std::string_view path, const std::function<void(QLProjectsScanner&)>& setUp,
              const std::function<bool(const QLProjectsScanner&, const QLProjectsIndex&)>& enough);
    // What a tree build (QLTreeBuild) reads of this reader and makes through it.
    class TreeReader;

    // The project records of the document, into the projects-by-group map,
    // each counted against the budget of `build`.
    void InitializeChildren(QLTreeBuild& build);
    // A group record made from a child group of a container (the caller
    // numbers it).
    std::unique_ptr<QLPanelNodeData> GetGroupNode(const QLProjectsIndex::ChildGroup& group);
    // A project record made from a project of the index, numbered.
    std::unique_ptr<QLPanelNodeData> GetProjectNode(const QLProjectsIndex::Project& project);
    // Adds the status codes named by `ids` to the record, in document order.
    void FillStatusCodeInfo(QLPanelNodeData* record, const std::vector<std::string_view>& ids);

    // The document's index: made by the streaming scan, or on first use
    // from the parsed document.
    QLProjectsIndex& Index();
    // A parse or scan is there to read (its document or its index).
    bool HasDocument() const { return documentElement_ || documentIndex_; }
    // The root element's attribute `name` (in the index: `field`) into
    // `text`; false when the root lacks it.
    using RootField = std::optional<std::string> QLProjectsIndex::RootAttributes::*;
    bool ReadRootAttribute(const XMLCh* name, RootField field, std::string& text);

    bool parseFailed_ = true;
    bool ticketNoSpace_ = false;
    int32 nodeCounter_ = 0;
    // The size of the parsed file in bytes; the base of the record budget.
    size_t documentBytes_ = 0;
    xercesc::DOMElement* documentElement_ = nullptr;
    std::string path_;
    // Group server id to the project records of that group, in document order.
    std::map<int32, K2Vector<QLPanelNodeData*>> projectsByGroup_;

    std::unique_ptr<QLDOMErrorHandler> errorHandler_;
    std::unique_ptr<xercesc::SecurityManager> securityManager_;
    std::unique_ptr<xercesc::DOMLSParser, void (*)(xercesc::DOMLSParser*)> parser_;
    // Lookups made once per parse so that a build stays linear in the
    // document's size.
    std::unique_ptr<QLProjectsIndex> documentIndex_;
    // Scratch lists of the project records' status codes, kept for their
    // room so that making a record allocates nothing for them.
    std::vector<std::string_view> statusIDs_;
    std::vector<const std::vector<uint32_t>*> statusLists_;
    std::vector<uint32_t> statusPositions_;
};

namespace qlxml_test {
// Tests only: the number of parses (InitializeDOMnode calls) in this process.
size_t ParseCount();
}  // namespace qlxml_test
