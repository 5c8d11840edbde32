/*
 * Keeps a document's links as objects in the document's database. A resource is a file named by
 * URI, with a stamp made of its modification time and size; a link joins a resource to a page.
 * resources_ and links_ hold the UIDs in creation order, and maps index resources by URI and links
 * by resource. PlaceFile reuses the newest resource with the same URI or makes one, then adds a
 * link. RelinkResource clears a resource's stamp, and UpdateLinks stamps resources afresh from
 * disk. Write and Read turn the lists into "resource STAMP URI" and "link INDEX PAGE" lines, and
 * LinkClasses::Register installs the classes and the document block.
 */
#include "host/app/LinkManagerImpl.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "host/app/Database.h"
#include "host/app/DocumentFileFormat.h"
#include "host/sdk/DocumentDataRegistry.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/PMPersist.h"
#include "host/sdk/URIUtils.h"

namespace {

namespace fs = std::filesystem;

// "MTIME:SIZE" of a regular file, "" when there is none.
std::string StampOf(const IDFile& file) {
    // The error_code overloads turn a missing or unreadable file into an empty stamp instead of an
    // exception.
    std::error_code ec;
    const fs::path path(file.GetPath());
    if (!fs::is_regular_file(path, ec)) return {};
    const auto size = fs::file_size(path, ec);
    if (ec) return {};
    const auto time = fs::last_write_time(path, ec);
    if (ec) return {};
    // A file of 2048 bytes whose write time has a tick count of 132456 gives "132456:2048". Two
    // stamps are equal only when both numbers match.
    return std::to_string(time.time_since_epoch().count()) + ":" + std::to_string(size);
}

// A URI as the block keeps it: a scheme and no blank or control character.
bool IsStorableURI(const URI& uri) {
    // An empty scheme, or more than 65536 characters, makes the URI unstorable.
    if (uri.GetScheme().empty() || uri.GetURI().size() > 65536) return false;
    for (unsigned char c : uri.GetURI())
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

// A stamp needs digits on both sides of its first colon, and any later colon fails the digit test.
// A minus sign is allowed only as the very first character. "-5:10" passes, while "5:" and ":5" do
// not.
bool IsStamp(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (i != colon && !(text[i] >= '0' && text[i] <= '9') && !(i == 0 && text[i] == '-')) return false;
    return text.size() <= 48;
}

}  // namespace

ILinkResource::ResourceState LinkResourceImpl::GetState() const {
    const std::string now = CurrentStamp();
    // An empty current stamp means the URI names no regular file. A resource relinked but not yet
    // updated has an empty stored stamp, so it reads as out of date whenever its file exists.
    if (now.empty()) return kMissing;
    return now == stamp_ ? kNormal : kOutOfDate;
}

std::string LinkResourceImpl::CurrentStamp() const {
    IDFile file;
    if (!URIUtils::URIToIDFile(uri_, file)) return {};
    return StampOf(file);
}

LinkResourceImpl* LinkManagerImpl::Resource(UID uid) const {
    // Checking the UID against this manager's own resources comes before any database lookup, so
    // UIDs of other objects answer null.
    if (!resourcePositions_.contains(uid)) return nullptr;
    InterfacePtr<ILinkResource> resource(UIDRef(GetDataBase(), uid), UseDefaultIID());
    return dynamic_cast<LinkResourceImpl*>(resource.get());  // the database keeps the object
}

LinkImpl* LinkManagerImpl::Link(UID uid) const {
    if (!linkSet_.contains(uid)) return nullptr;
    InterfacePtr<ILink> link(UIDRef(GetDataBase(), uid), UseDefaultIID());
    return dynamic_cast<LinkImpl*>(link.get());
}

UID LinkManagerImpl::NewObject(ClassID cls) {
    auto* db = dynamic_cast<Database*>(GetDataBase());
    // A database that is not the host's Database yields kInvalidUID, which callers report as
    // missing link classes.
    return db ? db->NewObject(cls) : kInvalidUID;
}

void LinkManagerImpl::AddResource(UID uid, const URI& uri) {
    // The position is the resource's index in resources_. Write uses it as the 1-based index of
    // the resource, and SetResourceURI uses it to order each URI's bucket.
    resourcePositions_.emplace(uid, resources_.size());
    resources_.push_back(uid);
    resourcesByURI_[uri.GetURI()].push_back(uid);
}

void LinkManagerImpl::AddLink(UID uid, UID resource) {
    links_.push_back(uid);
    linkSet_.insert(uid);
    linksByResource_[resource].push_back(uid);
}

void LinkManagerImpl::SetResourceURI(UID uid, LinkResourceImpl& resource, const URI& uri) {
    const auto old = resourcesByURI_.find(resource.GetURI().GetURI());
    if (old != resourcesByURI_.end()) {
        // The resource leaves the bucket of its old URI, and an emptied bucket is dropped.
        std::erase(old->second, uid);
        if (old->second.empty()) resourcesByURI_.erase(old);
    }
    // Kept in the order the resources were made, as a walk over them finds them.
    std::vector<UID>& same = resourcesByURI_[uri.GetURI()];
    const size_t position = resourcePositions_.at(uid);
    // The new entry goes before the first resource made later. If the bucket holds resources at
    // positions 1 and 4, a resource at position 3 goes between them.
    same.insert(std::find_if(same.begin(), same.end(), [&](UID other) { return resourcePositions_.at(other) > position; }),
                uid);
    resource.SetURI(uri);
}

void LinkManagerImpl::QueryResourceUIDs(const LinkResourceQuery& query, UIDList& resources) const {
    std::string scheme = query.GetScheme();
    // The query's scheme is lower-cased and then compared exactly with each resource's scheme. An
    // empty query scheme matches every resource.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    for (UID uid : resources_) {
        const LinkResourceImpl* resource = Resource(uid);
        if (resource && (scheme.empty() || resource->GetURI().GetScheme() == scheme)) resources.Append(uid);
    }
}

void LinkManagerImpl::QueryLinksByResourceUID(UID resource, UIDList& links) const {
    const auto found = linksByResource_.find(resource);
    if (found == linksByResource_.end()) return;
    for (UID uid : found->second)
        if (Link(uid)) links.Append(uid);
}

void LinkManagerImpl::GetLinks(UIDList& links) const {
    for (UID uid : links_) links.Append(uid);
}

ErrorCode LinkManagerImpl::PlaceFile(const IDFile& file, int32 pagePosition, UID& link, PMString& error) {
    error.SetTranslatable(false);
    // The page list and the document are queried on the manager's own boss, the document boss it
    // is installed on.
    InterfacePtr<IPageList> pages(UIDRef(GetDataBase(), GetBoss()->GetUID()), UseDefaultIID());
    // Page positions count from 1 up to the page count.
    if (!pages || pagePosition < 1 || pagePosition > pages->GetPageCount()) {
        error = PMString("the document has no page " + std::to_string(pagePosition));
        return kFailure;
    }
    URI uri;
    if (!URIUtils::IDFileToURI(file, uri)) {
        error = PMString(file.GetPath() + " is not an absolute path");
        return kFailure;
    }
    // The last resource made with this URI, if any.
    UID resourceUID = kInvalidUID;
    // The search walks from the newest resource for this URI and skips UIDs whose object is not a
    // host resource.
    if (const auto same = resourcesByURI_.find(uri.GetURI()); same != resourcesByURI_.end())
        for (auto it = same->second.rbegin(); it != same->second.rend() && resourceUID == kInvalidUID; ++it)
            if (Resource(*it)) resourceUID = *it;
    if (resourceUID == kInvalidUID) {
        resourceUID = NewObject(kLinkResourceBoss);
        LinkResourceImpl* resource = nullptr;
        if (resourceUID != kInvalidUID) {
            AddResource(resourceUID, uri);
            resource = Resource(resourceUID);
        }
        if (!resource) {
            error = PMString("the host's link classes are not installed");
            return kFailure;
        }
        resource->SetURI(uri);
        // Only a new resource is stamped here, so a reused resource keeps its stored stamp and
        // state.
        resource->SetStamp(StampOf(file));
    }
    const UID linkUID = NewObject(kLinkBoss);
    // The link is added to linkSet_ first, because Link() answers null for UIDs outside that set.
    if (linkUID != kInvalidUID) AddLink(linkUID, resourceUID);
    LinkImpl* placed = linkUID == kInvalidUID ? nullptr : Link(linkUID);
    if (!placed) {
        error = PMString("the host's link classes are not installed");
        return kFailure;
    }
    placed->Set(resourceUID, pagePosition);
    link = linkUID;
    // The document is marked modified only after the link has been placed.
    if (InterfacePtr<IDocument> doc(UIDRef(GetDataBase(), GetBoss()->GetUID()), UseDefaultIID()); doc)
        doc->SetModified(kTrue);
    return kSuccess;
}

ErrorCode LinkManagerImpl::RelinkResource(UID uid, const URI& uri) {
    LinkResourceImpl* resource = Resource(uid);
    IDFile file;
    // The new URI must name an existing regular file; otherwise nothing changes.
    if (!resource || !URIUtils::URIToIDFile(uri, file) || StampOf(file).empty()) return kFailure;
    SetResourceURI(uid, *resource, uri);
    resource->SetStamp({});  // out of date until its links are updated
    return kSuccess;
}

ErrorCode LinkManagerImpl::UpdateLinks(const UIDList& links) {
    // A list from another database is refused as a whole.
    if (links.GetDataBase() != GetDataBase()) return kFailure;
    ErrorCode result = kSuccess;
    for (int32 i = 0; i < links.Length(); ++i) {
        const LinkImpl* link = Link(links[i]);
        LinkResourceImpl* resource = link ? Resource(link->GetResource()) : nullptr;
        const std::string stamp = resource ? resource->CurrentStamp() : std::string();
        // A link that fails does not stop the loop: the other resources are still stamped, and the
        // result reports failure.
        if (stamp.empty()) {
            result = kFailure;
            continue;
        }
        resource->SetStamp(stamp);
    }
    return result;
}

std::string LinkManagerImpl::FileStamp(const IDFile& file) { return StampOf(file); }

bool LinkManagerImpl::Write(std::string& text) const {
    // With nothing to write, false is answered and no block is written.
    if (resources_.empty() && links_.empty()) return false;
    std::ostringstream out;
    for (UID uid : resources_) {
        const LinkResourceImpl* r = Resource(uid);
        // An empty stamp is written as "-", and Read turns "-" back into an empty stamp.
        out << "resource " << (r && !r->GetStamp().empty() ? r->GetStamp() : "-") << ' '
            << (r ? r->GetURI().GetURI() : "") << '\n';
    }
    for (UID uid : links_) {
        const LinkImpl* l = Link(uid);
        if (!l) continue;
        const auto at = resourcePositions_.find(l->GetResource());
        // Positions are written 1-based: a link to the first resource on page 3 reads "link 1 3".
        out << "link " << (at == resourcePositions_.end() ? resources_.size() : at->second) + 1 << ' '
            << l->GetPagePosition() << '\n';
    }
    text = out.str();
    return true;
}

bool LinkManagerImpl::Read(std::string_view text, std::string& error) {
    // Reading is only allowed into a manager that holds nothing yet.
    if (!resources_.empty() || !links_.empty()) {
        error = "the document has links already";
        return false;
    }
    size_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack its newline; the view is then emptied in one step.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        // Blank lines are skipped but still counted, so error messages give the line number in the
        // text.
        if (line.empty()) continue;
        const std::string at = "links line " + std::to_string(lineNumber) + ": ";
        const size_t blank = line.find(' ');
        const std::string_view keyword = line.substr(0, blank);
        const std::string_view rest = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
        const size_t second = rest.find(' ');
        const std::string_view first = rest.substr(0, second);
        // The URI is everything after the second blank. A storable URI has no blanks, so it cannot
        // be cut short.
        const std::string_view last = second == std::string_view::npos ? std::string_view() : rest.substr(second + 1);
        if (keyword == "resource") {
            const URI uri{std::string(last)};
            if ((first != "-" && !IsStamp(first)) || !IsStorableURI(uri)) {
                error = at + "a resource is written \"resource STAMP URI\"";
                return false;
            }
            const UID uid = NewObject(kLinkResourceBoss);
            if (uid != kInvalidUID) AddResource(uid, uri);
            LinkResourceImpl* resource = uid == kInvalidUID ? nullptr : Resource(uid);
            if (!resource) {
                error = "the host's link classes are not installed";
                return false;
            }
            resource->SetURI(uri);
            resource->SetStamp(first == "-" ? std::string() : std::string(first));
        } else if (keyword == "link") {
            int32 index = 0, page = 0;
            if (!DocumentFileFormat::ParseNumber(first, index) || !DocumentFileFormat::ParseNumber(last, page) ||
                index < 1 || static_cast<size_t>(index) > resources_.size() || page < 1) {
                error = at + "a link is written \"link RESOURCE PAGE\" after its resource";
                return false;
            }
            const UID uid = NewObject(kLinkBoss);
            // As in PlaceFile, AddLink runs before Link() so the new UID is in linkSet_.
            if (uid != kInvalidUID) AddLink(uid, resources_[static_cast<size_t>(index - 1)]);
            LinkImpl* link = uid == kInvalidUID ? nullptr : Link(uid);
            if (!link) {
                error = "the host's link classes are not installed";
                return false;
            }
            link->Set(resources_[static_cast<size_t>(index - 1)], page);
        } else {
            error = at + "unknown line";
            return false;
        }
    }
    return true;
}

namespace LinkClasses {

void Register() {
    auto& om = ObjectModel::Instance();
    om.RegisterFactory(MakeFactory<LinkManagerImpl>(kLinkManagerImpl, "kLinkManagerImpl"));
    om.RegisterFactory(MakeFactory<LinkResourceImpl>(kLinkResourceImpl, "kLinkResourceImpl"));
    om.RegisterFactory(MakeFactory<LinkImpl>(kLinkImpl, "kLinkImpl"));
    om.AddInterface(kDocBoss, ILinkManager::kDefaultIID, kLinkManagerImpl);
    // Resources and links are persisted by the host's shared kPMPersistImpl.
    om.AddInterface(kLinkResourceBoss, IPMPersist::kDefaultIID, kPMPersistImpl);
    om.AddInterface(kLinkResourceBoss, ILinkResource::kDefaultIID, kLinkResourceImpl);
    om.AddInterface(kLinkBoss, IPMPersist::kDefaultIID, kPMPersistImpl);
    om.AddInterface(kLinkBoss, ILink::kDefaultIID, kLinkImpl);
    // The block's writer and reader cast the data to LinkManagerImpl. The writer answers false for
    // other implementations, and the reader reports an error for them.
    DocumentDataRegistry::Register(
        LinkManagerImpl::kBlockName, ILinkManager::kDefaultIID,
        [](const IPMUnknown& data, std::string& text) {
            const auto* links = dynamic_cast<const LinkManagerImpl*>(&data);
            return links && links->Write(text);
        },
        [](IPMUnknown& data, std::string_view text, std::string& error) {
            auto* links = dynamic_cast<LinkManagerImpl*>(&data);
            if (!links) {
                error = "the document's links are not the host's";
                return false;
            }
            return links->Read(text, error);
        });
}

}  // namespace LinkClasses
