#pragma once
// The placed files of a document, on kDocBoss: the link resources (one per
// file) and the links (placements) that use them. Resources and links are
// kept in the order they were made, and saved with the document. Implemented
// by the host. Main thread only.
#include "host/sdk/IDFile.h"
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/LinkResourceQuery.h"
#include "host/sdk/UIDRef.h"
#include "host/sdk/URI.h"

class ILinkManager : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(142);

    virtual IDataBase* GetDataBase() const = 0;
    // Appends the UIDs of the resources the query matches, in their order.
    virtual void QueryResourceUIDs(const LinkResourceQuery& query, UIDList& resources) const = 0;
    // Appends the UIDs of the links that use the resource.
    virtual void QueryLinksByResourceUID(UID resource, UIDList& links) const = 0;
    // Appends the UIDs of every link, in their order.
    virtual void GetLinks(UIDList& links) const = 0;

    // Places a file (absolute path) on the page at `pagePosition`: a new link,
    // using the file's resource when there is one already. kSuccess with the
    // link's UID, or kFailure with the reason (no such page, a path that makes
    // no file URI).
    virtual ErrorCode PlaceFile(const IDFile& file, int32 pagePosition, UID& link, PMString& error) = 0;
    // Points the resource at another file URI. kFailure (nothing changed) for
    // an unknown resource, a URI that is not a file URI of this machine or
    // whose file does not exist. The links need updating afterwards.
    virtual ErrorCode RelinkResource(UID resource, const URI& uri) = 0;
    // Brings the links' resources up to date with their files; kFailure when
    // a link is unknown or its file is missing (the others are still updated).
    virtual ErrorCode UpdateLinks(const UIDList& links) = 0;
};
