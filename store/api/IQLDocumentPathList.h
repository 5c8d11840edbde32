#pragma once
// The documents sent so far, on the session workspace, kept between runs.
// The same interface sits on kQLSetDocumentPathListCmdBoss, where SetPaths
// and AddPath build the list that replaces the stored one.
#include <utility>

#include "host/sdk/IPMUnknown.h"
#include "host/sdk/K2Vector.h"
#include "host/sdk/PMString.h"
#include "store/api/QLStoreID.h"

// A sent document: its full path and the server id of the project it went to.
struct QLDocumentPathEntry {
    PMString path;
    int32 projectID = -1;
    friend bool operator==(const QLDocumentPathEntry&, const QLDocumentPathEntry&) = default;
};

class IQLDocumentPathList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IQLDOCUMENTPATHLIST;
    virtual K2Vector<QLDocumentPathEntry> GetPaths() const = 0;
    virtual void SetPaths(const K2Vector<QLDocumentPathEntry>& paths) = 0;
    virtual void AddPath(const QLDocumentPathEntry& entry) = 0;
};
