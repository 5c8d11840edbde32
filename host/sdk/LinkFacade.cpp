/*
 * Finds the link manager on the root object of the database involved and forwards each request to
 * it, answering kFailure when no manager can be had.
 */
#include "host/sdk/LinkFacade.h"

#include "host/sdk/IDataBase.h"
#include "host/sdk/ILinkManager.h"
#include "host/sdk/InterfacePtr.h"

namespace {

InterfacePtr<ILinkManager> ManagerOf(IDataBase* db) {
    if (!db) return InterfacePtr<ILinkManager>();
    return InterfacePtr<ILinkManager>(UIDRef(db, db->GetRootUID()), UseDefaultIID());
}

}  // namespace

namespace LinkFacade {

ErrorCode RelinkResource(const UIDRef& resource, const URI& uri) {
    InterfacePtr<ILinkManager> manager = ManagerOf(resource.GetDataBase());
    if (!manager || !resource.IsValid()) return kFailure;
    return manager->RelinkResource(resource.GetUID(), uri);
}

ErrorCode UpdateLinks(const UIDList& links) {
    // An empty list succeeds before any database lookup, so it needs no manager.
    if (links.IsEmpty()) return kSuccess;
    InterfacePtr<ILinkManager> manager = ManagerOf(links.GetDataBase());
    if (!manager) return kFailure;
    return manager->UpdateLinks(links);
}

}  // namespace LinkFacade
