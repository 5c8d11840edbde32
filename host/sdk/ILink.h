#pragma once
// One placement of a placed file on a page of a document (kLinkBoss); its
// resource (ILinkResource) names the file. Implemented by the host.
#include "host/sdk/IPMUnknown.h"

class ILink : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(144);

    // The UID of the link's resource in the same database.
    virtual UID GetResource() const = 0;
    // The page (its position, from 1) the file is placed on.
    virtual int32 GetPagePosition() const = 0;
};
