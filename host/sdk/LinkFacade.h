#pragma once
// The host's link operations on a document's placed files, through the
// document's link manager (ILinkManager). Each answers kSuccess (0) or an
// error code. Main thread only.
#include "host/sdk/UIDRef.h"
#include "host/sdk/URI.h"

namespace LinkFacade {

// Relinks the resource (a UIDRef of a link resource) to the URI.
ErrorCode RelinkResource(const UIDRef& resource, const URI& uri);
// Updates the links (of one document) from their files.
ErrorCode UpdateLinks(const UIDList& links);

}  // namespace LinkFacade
