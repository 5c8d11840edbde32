#include "quillonui/xml/QLXmlDataHandling.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/dom/impl/DOMErrorImpl.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/XMLFormatter.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "host/sdk/AtomicFileWriter.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/FileUtils.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/PlatformEncoding.h"
#include "host/sdk/RangeProgressBar.h"
#include "quillonui/common/QLPathUtils.h"
#include "quillonui/common/QLTextUtils.h"
#include "quillonui/common/XMLStringUtils.h"
#include "quillonui/xml/QLDOMErrorHandler.h"
#include "quillonui/xml/QLProjectsScanner.h"
#include "quillonui/xml/QLProjectsText.h"
#include "quillonui/xml/QLTreeBuild.h"
#include "quillonui/xml/QLXercesInit.h"

using xercesc::DOMAttr;
using xercesc::DOMElement;
using xercesc::DOMNode;
using xercesc::XMLString;
using xercesc::XMLUni;
using namespace qlprojects;

namespace {

constexpr XMLCh kMessage[] = u"message";

// The `type` of a projects reply that carries a new projects document.
constexpr std::string_view kUpdateType = "QUILLON_UPDATE";

std::atomic<size_t> gParseCount{0};

// The attribute's text in the platform encoding; false when the element lacks it.
bool ReadAttribute(const DOMElement* element, const XMLCh* name, std::string& text) {
    const DOMAttr* attr = element->getAttributeNode(name);
    if (!attr) return false;
    text = XMLStringUtils::ToPlatform(attr->getValue());
    return true;
}

void ShowMessage(const char* text) {
    PMString message(text);
    message.SetTranslatable(false);
    CAlert::WarningAlert(message);
}

void ShowReadFailure(const XMLCh* why) {
    PMString message("The XML file could not be read");
    if (why) {
        message.Append(": ");
        message.Append(XMLStringUtils::ToPMString(why));
    }
    message.Append(".");
    message.SetTranslatable(false);
    CAlert::WarningAlert(message);
}

// Shows the exception a parse has just thrown (called in a catch block) as
// the warning the user sees.
void ShowParseException() {
    try {
        throw;
    } catch (const xercesc::OutOfMemoryException&) {
        ShowMessage("The XML file is too large to be read.");
    } catch (const xercesc::XMLException& e) {
        ShowReadFailure(e.getMessage());
    } catch (const xercesc::DOMException& e) {
        ShowReadFailure(e.getMessage());
    } catch (const xercesc::SAXException& e) {
        ShowReadFailure(e.getMessage());
    } catch (...) {
        ShowReadFailure(nullptr);
    }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// Shows a text the server sent in an error alert: unchanged up to a length
// an alert can show, cut with "…" beyond it.
void ShowServerMessage(const std::string& platformText) {
    PMString message = QLTextUtils::CutToLength(PMString(platformText, PMString::kEncodingPlatform),
                                                QLXmlDataHandling::kMaxServerMessageCharacters);
    message.SetTranslatable(false);
    CAlert::ErrorAlert(message);
}

// The id of a created project: a whole number in decimal digits only (blanks
// and line ends around it allowed, as a server may format the reply), within
// int32 and above 0; -1 for anything else.
int32 CreatedProjectID(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty()) return -1;
    int64 id = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        id = id * 10 + (c - '0');
        if (id > std::numeric_limits<int32>::max()) return -1;
    }
    return id > 0 ? static_cast<int32>(id) : -1;
}

// Replaces the file at `target` with a copy of `source` through the checked
// writer, so that the target is either the old file or the whole new one.
// False (the target untouched) when any step fails.
bool ReplaceWithCopy(const IDFile& source, const IDFile& target) {
    std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(source.GetPath().c_str(), "rb"), &std::fclose);
    if (!in) return false;
    AtomicFileWriter out(target.GetPath());
    if (!out.Open()) return false;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const size_t n = std::fread(buffer.data(), 1, buffer.size(), in.get());
        if (n > 0 && !out.Write(buffer.data(), n)) return false;
        if (n < buffer.size()) break;
    }
    if (std::ferror(in.get())) return false;
    return out.Commit();
}

}  // namespace

QLXmlDataHandling::QLXmlDataHandling() : parser_(nullptr, [](xercesc::DOMLSParser* p) { p->release(); }) {}

QLXmlDataHandling::~QLXmlDataHandling() {
    // The parser owns the document; release it before the handler it calls.
    documentIndex_.reset();
    parser_.reset();
}

bool QLXmlDataHandling::BeginParse(std::string_view path) {
    ++gParseCount;
    parseFailed_ = false;
    path_.assign(path);
    documentElement_ = nullptr;
    documentIndex_.reset();
    parser_.reset();
    projectsByGroup_.clear();
    std::error_code sizeError;
    const auto fileBytes = std::filesystem::file_size(std::filesystem::path(path_), sizeError);
    documentBytes_ = sizeError ? 0 : static_cast<size_t>(fileBytes);

    if (!QLXercesInit::EnsureInitialized()) {
        parseFailed_ = true;
        ShowMessage("The XML parser could not be started; the XML file was not read.");
        return false;
    }
    try {
        // NEL is no line end in our documents. (Once some code has switched
        // it on for the process it cannot be switched off again.)
        xercesc::XMLPlatformUtils::recognizeNEL(false);
    } catch (const xercesc::XMLException&) {
    }
    return true;
}

void QLXmlDataHandling::InitializeDOMnode(std::string_view path) {
    if (!BeginParse(path)) return;
    try {
        xercesc::DOMImplementation* impl = xercesc::DOMImplementationRegistry::getDOMImplementation(u"LS");
        if (impl) parser_.reset(impl->createLSParser(xercesc::DOMImplementationLS::MODE_SYNCHRONOUS, nullptr));
        if (!parser_) {
            parseFailed_ = true;
            ShowReadFailure(nullptr);
            return;
        }
        errorHandler_ = std::make_unique<QLDOMErrorHandler>();

        xercesc::DOMConfiguration* config = parser_->getDomConfig();
        config->setParameter(XMLUni::fgDOMNamespaces, false);
        config->setParameter(XMLUni::fgXercesSchema, false);
        config->setParameter(XMLUni::fgXercesSchemaFullChecking, false);
        config->setParameter(XMLUni::fgDOMValidateIfSchema, true);
        config->setParameter(XMLUni::fgDOMDatatypeNormalization, true);
        config->setParameter(XMLUni::fgDOMErrorHandler, static_cast<xercesc::DOMErrorHandler*>(errorHandler_.get()));
        // Documents come from the server: never fetch or open the external
        // entities or DTDs they name, and bound entity expansion. A document
        // type declaration is refused outright: projects documents have none,
        // and its entities could expand a small reply into a large one before
        // any bound applies.
        config->setParameter(XMLUni::fgXercesDisableDefaultEntityResolution, true);
        config->setParameter(XMLUni::fgDOMDisallowDoctype, true);
        if (!securityManager_) securityManager_ = std::make_unique<xercesc::SecurityManager>();
        config->setParameter(XMLUni::fgXercesSecurityManager, securityManager_.get());

        parser_->resetDocumentPool();
        errorHandler_->ResetErrors();
        const std::u16string uri = XMLStringUtils::FromUTF8(path_);
        xercesc::DOMDocument* document = parser_->parseURI(uri.c_str());
        if (errorHandler_->SawErrors()) {
            parseFailed_ = true;
        } else {
            documentElement_ = document ? document->getDocumentElement() : nullptr;
            if (!documentElement_) {
                parseFailed_ = true;
                ShowMessage("The XML file has no document element.");
            }
        }
    } catch (...) {
        parseFailed_ = true;
        ShowParseException();
    }
    if (parseFailed_) documentElement_ = nullptr;
}

void QLXmlDataHandling::ScanProjectsDocument(std::string_view path) { Scan(path, nullptr, {}); }

void QLXmlDataHandling::ScanProjectsDocumentPart(std::string_view path, ScanPart part) {
    Scan(path, nullptr, [part](const QLProjectsScanner& scanner, const QLProjectsIndex&) {
        return part == ScanPart::Root ? scanner.RootRead() : scanner.StatusCodesRead();
    });
}

namespace {

// The server ids of the groups the tree shows: the groups of the groups
// container and, for each group shown, the groups of the container of the
// first element with its id (as the tree build takes them).
std::unordered_set<int32> ShownGroups(const QLProjectsIndex& index) {
    std::unordered_set<int32> shown;
    if (index.rootContainer == QLProjectsIndex::kNone) return shown;
    std::vector<size_t> work{index.rootContainer};
    while (!work.empty()) {
        const size_t container = work.back();
        work.pop_back();
        for (const QLProjectsIndex::ChildGroup& group : index.containers[container].groups) {
            if (!shown.insert(group.id).second) continue;
            const auto found = index.groupByID.find(group.id);
            if (found != index.groupByID.end()) work.push_back(index.groupContainers[found->second]);
        }
    }
    return shown;
}

}  // namespace

std::unique_ptr<QLPanelNodeData> QLXmlDataHandling::FindProject(std::string_view path, int32 serverID) {
    // The first project with the id in document order whose group the tree
    // shows: the one the tree's look-up by server id finds. The groups are
    // all known once their container ends, the status codes once theirs
    // does; from then on the first such project ends the scan.
    std::optional<std::unordered_set<int32>> shown;
    size_t checked = 0;
    std::optional<size_t> found;
    const auto look = [&](const QLProjectsIndex& index) {
        if (!shown) shown = ShownGroups(index);
        for (; checked < index.projects.size() && !found; ++checked)
            if (shown->count(index.projects[checked].groupID)) found = checked;
        return found.has_value();
    };
    Scan(
        path, [serverID](QLProjectsScanner& scanner) { scanner.KeepOnlyProject(serverID); },
        [&](const QLProjectsScanner& scanner, const QLProjectsIndex& index) {
            return scanner.GroupsRead() && scanner.StatusCodesRead() && look(index);
        });
    // A document whose projects come before the end of its groups or of its
    // status codes, or that lacks either, is read to its end.
    std::unique_ptr<QLPanelNodeData> record;
    if (!parseFailed_ && documentIndex_ && (found || look(*documentIndex_)))
        record = GetProjectNode(documentIndex_->projects[*found]);
    ReleaseDocument();
    return record;
}

void QLXmlDataHandling::Scan(std::string_view path, const std::function<void(QLProjectsScanner&)>& setUp,
                             const std::function<bool(const QLProjectsScanner&, const QLProjectsIndex&)>& enough) {
    if (!BeginParse(path)) return;
    auto index = std::make_unique<QLProjectsIndex>();
    try {
        if (!securityManager_) securityManager_ = std::make_unique<xercesc::SecurityManager>();
        QLProjectsScanner scanner(*index);
        if (setUp) setUp(scanner);
        const std::u16string uri = XMLStringUtils::FromUTF8(path_);
        std::function<bool()> stop;
        if (enough) stop = [&] { return enough(scanner, *index); };
        scanner.ScanFile(uri.c_str(), securityManager_.get(), stop);
        parseFailed_ = scanner.SawErrors();
    } catch (...) {
        parseFailed_ = true;
        ShowParseException();
    }
    if (!parseFailed_) documentIndex_ = std::move(index);
}

void QLXmlDataHandling::AdoptParse(QLXmlDataHandling& other, std::string_view path) {
    if (&other == this) return;
    documentIndex_.reset();
    parser_.reset();
    parser_ = std::move(other.parser_);
    errorHandler_ = std::move(other.errorHandler_);
    securityManager_ = std::move(other.securityManager_);
    documentIndex_ = std::move(other.documentIndex_);
    documentElement_ = other.documentElement_;
    parseFailed_ = other.parseFailed_;
    documentBytes_ = other.documentBytes_;
    path_.assign(path);
    projectsByGroup_.clear();

    other.documentElement_ = nullptr;
    other.parseFailed_ = true;
    other.documentBytes_ = 0;
    other.path_.clear();
    other.projectsByGroup_.clear();
}

void QLXmlDataHandling::ReleaseDocument() {
    documentElement_ = nullptr;
    documentIndex_.reset();
    parser_.reset();  // the parser owns the document
}

QLProjectsIndex& QLXmlDataHandling::Index() {
    if (!documentIndex_) {
        documentIndex_ = std::make_unique<QLProjectsIndex>();
        QLProjectsScanner::ScanDocument(documentElement_, *documentIndex_);
    }
    return *documentIndex_;
}

bool QLXmlDataHandling::ReadRootAttribute(const XMLCh* name, RootField field, std::string& text) {
    if (documentElement_) return ReadAttribute(documentElement_, name, text);
    if (!documentIndex_) return false;
    const std::optional<std::string>& value = documentIndex_->root.*field;
    if (!value) return false;
    text = *value;
    return true;
}

void QLXmlDataHandling::GetStatusCodesInfo(K2Vector<StatusCodeInfo>& list) {
    if (!HasDocument()) return;
    const QLProjectsIndex& index = Index();
    list.reserve(list.size() + index.statusCodes.size());
    for (const auto& code : index.statusCodes) list.push_back(*code);
}

void QLXmlDataHandling::FillStatusCodeInfo(QLPanelNodeData* record, const std::vector<std::string_view>& ids) {
    if (!record || ids.empty() || !HasDocument()) return;
    const QLProjectsIndex& index = Index();
    // Every code whose id text equals one of the ids, once, in document
    // order. Each code has one id text, so the codes of distinct ids never
    // overlap: an id named again adds nothing, and the work is one look-up
    // per id plus the codes attached. A few ids are told apart by comparing
    // them; many through a set, so that the work stays linear.
    constexpr size_t kFewIDs = 16;
    std::unordered_set<std::string_view> seen;
    if (ids.size() > kFewIDs) seen.reserve(ids.size());
    statusLists_.clear();
    size_t total = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::string_view id = ids[i];
        if (ids.size() > kFewIDs ? !seen.insert(id).second
                                 : std::find(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(i), id) !=
                                       ids.begin() + static_cast<std::ptrdiff_t>(i))
            continue;
        const auto it = index.statusByID.find(id);
        if (it == index.statusByID.end()) continue;
        statusLists_.push_back(&it->second);
        total += it->second.size();
    }
    if (statusLists_.empty()) return;
    record->ReserveStatusCodes(static_cast<int32>(total));
    if (statusLists_.size() == 1) {
        for (const uint32_t p : *statusLists_.front()) record->AddStatusCode(index.statusCodes[p]);
        return;
    }
    statusPositions_.clear();
    for (const std::vector<uint32_t>* list : statusLists_)
        statusPositions_.insert(statusPositions_.end(), list->begin(), list->end());
    std::sort(statusPositions_.begin(), statusPositions_.end());
    for (const uint32_t p : statusPositions_) record->AddStatusCode(index.statusCodes[p]);
}

std::unique_ptr<QLPanelNodeData> QLXmlDataHandling::GetGroupNode(const QLProjectsIndex::ChildGroup& group) {
    auto record = std::make_unique<QLPanelNodeData>();
    record->SetData(PlatformText(group.name), group.id, false, nodeCounter_);
    return record;
}

std::unique_ptr<QLPanelNodeData> QLXmlDataHandling::GetProjectNode(const QLProjectsIndex::Project& project) {
    auto record = std::make_unique<QLPanelNodeData>();
    record->SetData(PlatformText(project.name), project.id, true, nodeCounter_);
    ++nodeCounter_;
    record->SetPrjFileNameText(PlatformText(project.fileNameText));

    if (!project.statusCodes.empty()) {
        // Each comma ends one id, possibly empty; a non-empty rest is the last.
        statusIDs_.clear();
        std::string_view rest(project.statusCodes);
        for (size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1))
            statusIDs_.push_back(rest.substr(0, comma));
        if (!rest.empty()) statusIDs_.push_back(rest);
        FillStatusCodeInfo(record.get(), statusIDs_);
    }

    if (project.pageRange != QLProjectsIndex::kNone) {
        const QLProjectsIndex& index = Index();
        const QLProjectsIndex::PageRange& range = index.pageRanges[project.pageRange];
        record->ReservePageInfos(static_cast<int32>(range.end - range.begin));
        for (size_t p = range.begin; p < range.end; ++p) record->AddPageInfo(index.pages[p]);
    }
    return record;
}

// What a tree build reads of this reader and makes through it.
class QLXmlDataHandling::TreeReader final : public QLTreeBuild::Reader {
public:
    explicit TreeReader(QLXmlDataHandling& reader) : reader_(reader) {}

    bool HasDocument() const override { return reader_.HasDocument(); }
    QLProjectsIndex& Index() override { return reader_.Index(); }
    void InitializeChildren(QLTreeBuild& build) override { reader_.InitializeChildren(build); }
    std::unique_ptr<QLPanelNodeData> GetGroupNode(const QLProjectsIndex::ChildGroup& group) override {
        return reader_.GetGroupNode(group);
    }
    void CountNode() override { ++reader_.nodeCounter_; }
    QLTreeBuild::ProjectsByGroup& ProjectsOfGroups() override { return reader_.projectsByGroup_; }
    void ReleaseParsedDocument() override {
        reader_.documentElement_ = nullptr;
        reader_.parser_.reset();  // the parser owns the document
        // The project records are made: the rest of the build reads the
        // groups and status codes of the index only.
        if (reader_.documentIndex_) {
            QLProjectsIndex& index = *reader_.documentIndex_;
            std::vector<QLProjectsIndex::Project>().swap(index.projects);
            std::vector<QLProjectsIndex::PageRange>().swap(index.pageRanges);
            std::vector<PageInfo>().swap(index.pages);
        }
    }

private:
    QLXmlDataHandling& reader_;
};

void QLXmlDataHandling::InitializeChildren(QLTreeBuild& build) {
    const QLProjectsIndex& index = Index();
    if (!index.projectsSection) return;
    RangeProgressBar bar(PMString(), 0, static_cast<int32>(index.projects.size()));
    // Each group's list gets its exact room first (the lists hold every
    // project record for as long as the tree is shown), and is then reached
    // through a hash table rather than the ordered map.
    std::unordered_map<int32, K2Vector<QLPanelNodeData*>*> lists;
    {
        std::unordered_map<int32, size_t> counts;
        for (const QLProjectsIndex::Project& project : index.projects) ++counts[project.groupID];
        lists.reserve(counts.size());
        for (const auto& [group, count] : counts) {
            K2Vector<QLPanelNodeData*>& list = projectsByGroup_[group];
            list.reserve(list.size() + count);
            lists.emplace(group, &list);
        }
    }
    int32 made = 0;
    for (const QLProjectsIndex::Project& project : index.projects) {
        std::unique_ptr<QLPanelNodeData> record = GetProjectNode(project);
        if (!build.Spend(QLTreeBuild::RecordBytes(*record))) return;
        lists.find(project.groupID)->second->push_back(record.release());
        bar.SetPosition(made);
        ++made;
    }
}

void QLXmlDataHandling::UpdateChildInfo(QLPanelNodeData* record, QLPanelNodeIndex& index) {
    if (!record || !HasDocument()) return;
    TreeReader reader(*this);
    QLTreeBuild build(reader, index, kRecordBytesPerDocumentByte * documentBytes_ + kRecordBytesMargin);
    build.BuildChildren(record);
}

void QLXmlDataHandling::BuildTreeReleasingDocument(QLPanelNodeData* root, QLPanelNodeIndex& index) {
    if (root && HasDocument() && root->GetProjectXMLID() == QLProjectsIndex::kNoID) {
        TreeReader reader(*this);
        QLTreeBuild build(reader, index, kRecordBytesPerDocumentByte * documentBytes_ + kRecordBytesMargin);
        build.ReleaseDocumentWhenRead();
        build.BuildChildren(root);
    }
    ReleaseDocument();
}

void QLXmlDataHandling::UpdateProjectTree(K2Vector<QLPanelNodeData*>& siblings, QLPanelNodeData* parent,
                                          QLPanelNodeIndex& index) {
    if (!parent) return;
    std::sort(siblings.begin(), siblings.end(),
              [](const QLPanelNodeData* a, const QLPanelNodeData* b) { return sort_function(a, b); });
    TreeReader reader(*this);
    QLTreeBuild build(reader, index, kRecordBytesPerDocumentByte * documentBytes_ + kRecordBytesMargin);
    build.AttachSiblings(siblings, parent);
}

bool16 QLXmlDataHandling::UpdateProjectsInfo(const PMString& tempPath, const PMString& projectsPath,
                                             int16& authenticated) {
    if (!HasDocument()) return kFalse;
    std::string text;
    ReadRootAttribute(kAuthenticated, &QLProjectsIndex::RootAttributes::authenticated, text);
    if (text.empty()) return kFalse;  // not a projects reply
    const IDFile projects = FileUtils::PMStringToIDFile(projectsPath);
    switch (ReadNumber(text)) {
        case 1: {
            authenticated = kTrue;
            std::string type;
            ReadRootAttribute(kType, &QLProjectsIndex::RootAttributes::type, type);
            const IDFile reply = FileUtils::PMStringToIDFile(tempPath);
            if (!EqualsIgnoringCase(type, kUpdateType) || !FileUtils::DoesFileExist(reply)) return kFalse;
            return ReplaceWithCopy(reply, projects) ? kTrue : kFalse;
        }
        case 0:
            // The next download then asks for a complete document.
            FileUtils::DeleteFile(projects);
            CAlert::WarningAlert(PMString("0x6c2d1kQLUIInCorrectUsrNamePwd"));
            return kFalse;
        case -1: CAlert::WarningAlert(PMString("0x6c2d1kQLImProperUserRights")); return kFalse;
        default: return kFalse;
    }
}

bool16 QLXmlDataHandling::ChangeStatus() {
    if (!documentElement_) return kFalse;
    const std::string result = XMLStringUtils::ToPlatform(documentElement_->getTextContent());
    if (result.empty()) return kFalse;
    if (result.front() == '-') {
        std::string message;
        ReadAttribute(documentElement_, kMessage, message);
        if (!message.empty()) ShowServerMessage(message);
        return kFalse;
    }
    return kTrue;
}

int32 QLXmlDataHandling::CreateProject() {
    if (!documentElement_) return -1;
    const std::string result = XMLStringUtils::ToPlatform(documentElement_->getTextContent());
    if (result.empty()) return -1;
    // Anything but a valid new id is a refusal: the server's message, if any.
    const int32 id = CreatedProjectID(result);
    if (id < 0) {
        std::string message;
        ReadAttribute(documentElement_, kMessage, message);
        if (!message.empty()) ShowServerMessage(message);
    }
    return id;
}

void QLXmlDataHandling::GetCreateProjects(int16& allowed) {
    if (!HasDocument()) return;
    std::string text;
    const bool present = ReadRootAttribute(kCreateProjects, &QLProjectsIndex::RootAttributes::createProjects, text);
    allowed = present && text == "0" ? kFalse : kTrue;
}

void QLXmlDataHandling::GetFileNameDefination(PMString& fileName) {
    if (!HasDocument()) return;
    std::string text;
    ReadRootAttribute(kFileName, &QLProjectsIndex::RootAttributes::fileName, text);
    if (!text.empty()) fileName.Append(PlatformText(text));
}

void QLXmlDataHandling::GetRelinkPaths(QLRelinkPaths& pairs) {
    if (!HasDocument()) return;
    std::string text;
    ReadRootAttribute(kReplacePaths, &QLProjectsIndex::RootAttributes::replacePaths, text);
    if (text.empty()) return;
    // Every ";" ends one entry; the text after the last one is the last entry,
    // empty when the list ends with ";".
    std::string_view rest(text);
    while (true) {
        const size_t end = rest.find(';');
        const std::string_view entry = rest.substr(0, end);
        const size_t bar = entry.find('|');
        std::string oldPath(bar == std::string_view::npos ? entry : entry.substr(0, bar));
        const std::string_view newPath = bar == std::string_view::npos ? entry : entry.substr(bar + 1);
        std::replace(oldPath.begin(), oldPath.end(), '\\', '/');
        pairs.emplace_back(PlatformText(oldPath), PlatformText(std::string(newPath)));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
}

namespace {

// The job ticket. Xerces's DOM keeps an element's attributes sorted by name,
// so its serializer would write them alphabetically; the ticket format has
// its own order. The ticket is therefore written by the serializer's own
// formatter: the same XML declaration, the same escapes (&, <, " and the
// line-end and tab characters as character references), UTF-8.
constexpr XMLCh kUTF8[] = u"UTF-8";
constexpr XMLCh kTicketStart[] = u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?><reduriractivate";
constexpr XMLCh kTicketEnd[] = u"/>";
constexpr XMLCh kInvalidCharacter[] = u"invalid or illegal XML character";

// The parser's UTF-16 form of a host string, through its UTF-8 form.
std::u16string TicketText(const PMString& text) {
    return XMLStringUtils::FromUTF8(QLTextUtils::GetXercesCompatibleString(text));
}

// A native path in POSIX form (UTF-8), whatever its length; false when it
// cannot be converted.
bool PosixPath(const PMString& nativePath, std::string& posixPath) {
    const std::string utf8 = QLTextUtils::GetXercesCompatibleString(nativePath);
    return QLPathUtils::GetAsUnixPath(utf8.c_str(), &posixPath);
}

// True when every character may stand in an XML 1.0 document (the UTF-16
// text comes from well-formed UTF-8, so surrogates come in pairs).
bool IsXMLText(std::u16string_view text) {
    for (const char16_t c : text) {
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') return false;
        if (c == 0xFFFE || c == 0xFFFF) return false;
    }
    return true;
}

}  // namespace

bool16 QLXmlDataHandling::ExportXML(const PMString& ticketPath, const PMString& documentPath,
                                    const PMString& documentName, IDocument* document, const UIDList& pages,
                                    const PMString& projectCode, const PMString& statusID) {
    std::string ticketFile, documentFile;
    if (!PosixPath(ticketPath, ticketFile) || !PosixPath(documentPath, documentFile)) return kFalse;
    if (!QLXercesInit::EnsureInitialized()) return kFalse;

    // The names the host shows for the pages, in the order given.
    PMString pageNames;
    InterfacePtr<IPageList> pageList(document, UseDefaultIID());
    for (int32 i = 0; pageList && i < pages.Length(); ++i) {
        if (i > 0) pageNames.Append(",");
        pageNames.Append(pageList->GetPageName(pages[i], kTrue));
    }

    const std::pair<const XMLCh*, std::u16string> attributes[] = {
        {u"type", u"indesign"},
        {u"name", TicketText(documentName)},
        {u"path", XMLStringUtils::FromUTF8(documentFile)},
        {u"projectcode", TicketText(projectCode)},
        {u"statusid", TicketText(statusID)},
        {u"newitemcode", TicketText(pageNames)},
    };
    // A character that no XML document can hold fails the ticket as it fails
    // the serializer, shown by the error handler, before the file is touched.
    for (const auto& attribute : attributes) {
        if (IsXMLText(attribute.second)) continue;
        QLDOMErrorHandler errorHandler;
        const xercesc::DOMErrorImpl error(xercesc::DOMError::DOM_SEVERITY_FATAL_ERROR, kInvalidCharacter, nullptr);
        errorHandler.handleError(error);
        return kFalse;
    }

    try {
        // The ticket is composed in memory and written whole by the checked
        // writer: a ticket that cannot be written leaves no file behind.
        xercesc::MemBufFormatTarget target;
        {
            xercesc::XMLFormatter formatter(kUTF8, &target, xercesc::XMLFormatter::NoEscapes,
                                            xercesc::XMLFormatter::UnRep_CharRef);
            formatter << xercesc::XMLFormatter::NoEscapes << kTicketStart;
            for (const auto& [name, value] : attributes) {
                formatter << xercesc::XMLFormatter::NoEscapes << u" " << name << u"=\"";
                formatter << xercesc::XMLFormatter::AttrEscapes << value.c_str();
                formatter << xercesc::XMLFormatter::NoEscapes << u"\"";
            }
            formatter << kTicketEnd;
        }
        const std::string_view bytes(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
        std::string error;
        ticketNoSpace_ = false;
        if (!AtomicFileWriter::WriteFile(ticketFile, bytes, AtomicFileWriter::Options{}, error, &ticketNoSpace_))
            return kFalse;
        return kTrue;
    } catch (const xercesc::OutOfMemoryException&) {
        return kFalse;
    } catch (const xercesc::XMLException&) {
        return kFalse;
    } catch (...) {
        return kFalse;
    }
}

namespace qlxml_test {
size_t ParseCount() { return gParseCount.load(); }
}  // namespace qlxml_test
