#pragma once
// The host's placed files: ILinkManager on kDocBoss, with the link resources
// (kLinkResourceBoss, ILinkResource) and links (kLinkBoss, ILink) as objects
// of the document's database. The resources and links are saved in the
// document file's data block "Links" (LinkClasses registers it):
//
//   resource STAMP URI        one line per resource, in order; STAMP is the
//                             file's "MTIME:SIZE" when last placed or
//                             updated, "-" when not known
//   link RESOURCE PAGE        one line per link: the resource's position in
//                             the block (from 1) and the page position
//
// A resource's state is missing when its URI names no file, out of date when
// the file's modification time or size differs from its stamp, else normal.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/sdk/ILink.h"
#include "host/sdk/ILinkManager.h"
#include "host/sdk/ILinkResource.h"
#include "host/sdk/ObjectModel.h"

inline constexpr ClassID kLinkResourceBoss{kHostPrefix + 30};
inline constexpr ClassID kLinkBoss{kHostPrefix + 31};
inline constexpr ImplementationID kLinkManagerImpl{kHostPrefix + 140};
inline constexpr ImplementationID kLinkResourceImpl{kHostPrefix + 141};
inline constexpr ImplementationID kLinkImpl{kHostPrefix + 142};

class LinkResourceImpl : public CPMUnknown<ILinkResource> {
public:
    explicit LinkResourceImpl(Boss* boss) : CPMUnknown<ILinkResource>(boss) {}
    URI GetURI() const override { return uri_; }
    ResourceState GetState() const override;

    void SetURI(const URI& uri) { uri_ = uri; }
    const std::string& GetStamp() const { return stamp_; }
    void SetStamp(std::string stamp) { stamp_ = std::move(stamp); }
    // The stamp of the file the URI names now; "" when there is none.
    std::string CurrentStamp() const;

private:
    URI uri_;
    std::string stamp_;  // "" = not known
};

class LinkImpl : public CPMUnknown<ILink> {
public:
    explicit LinkImpl(Boss* boss) : CPMUnknown<ILink>(boss) {}
    UID GetResource() const override { return resource_; }
    int32 GetPagePosition() const override { return page_; }
    void Set(UID resource, int32 page) {
        resource_ = resource;
        page_ = page;
    }

private:
    UID resource_ = kInvalidUID;
    int32 page_ = 0;
};

class LinkManagerImpl : public CPMUnknown<ILinkManager> {
public:
    explicit LinkManagerImpl(Boss* boss) : CPMUnknown<ILinkManager>(boss) {}

    IDataBase* GetDataBase() const override { return GetBoss()->GetDataBase(); }
    void QueryResourceUIDs(const LinkResourceQuery& query, UIDList& resources) const override;
    void QueryLinksByResourceUID(UID resource, UIDList& links) const override;
    void GetLinks(UIDList& links) const override;
    ErrorCode PlaceFile(const IDFile& file, int32 pagePosition, UID& link, PMString& error) override;
    ErrorCode RelinkResource(UID resource, const URI& uri) override;
    ErrorCode UpdateLinks(const UIDList& links) override;

    // The data block's text; false when there are no links (no block).
    bool Write(std::string& text) const;
    // Makes the resources and links of a block; false with the reason.
    bool Read(std::string_view text, std::string& error);

    static constexpr const char* kBlockName = "Links";
    // The stamp of a file ("MTIME:SIZE"), "" when there is no such file.
    static std::string FileStamp(const IDFile& file);

private:
    LinkResourceImpl* Resource(UID uid) const;
    LinkImpl* Link(UID uid) const;
    UID NewObject(ClassID cls);
    void AddResource(UID uid, const URI& uri);
    void AddLink(UID uid, UID resource);
    void SetResourceURI(UID uid, LinkResourceImpl& resource, const URI& uri);

    // In the order made (the order of the data block), with indexes: each
    // resource's position, the resources of each URI text in the order made,
    // and the links of each resource in the order made.
    std::vector<UID> resources_;
    std::vector<UID> links_;
    std::unordered_map<UID, size_t> resourcePositions_;
    std::unordered_map<std::string, std::vector<UID>> resourcesByURI_;
    std::unordered_set<UID> linkSet_;
    std::unordered_map<UID, std::vector<UID>> linksByResource_;
};

namespace LinkClasses {
// Registers the classes and the "Links" data block; called with the
// document classes. Calling it again changes nothing.
void Register();
}  // namespace LinkClasses
