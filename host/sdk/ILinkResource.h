#pragma once
// A placed file of a document as the link manager keeps it: one resource per
// file (by URI), shared by every link (placement) of that file. An object of
// the document's database (kLinkResourceBoss). Implemented by the host.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/URI.h"

class ILinkResource : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(143);

    enum ResourceState : int32 {
        kNormal = 0,     // the file is there as it was when last updated
        kMissing = 1,    // no file at the URI
        kOutOfDate = 2,  // the file changed since it was placed or last updated
    };

    virtual URI GetURI() const = 0;
    virtual ResourceState GetState() const = 0;
};
