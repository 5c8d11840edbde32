#pragma once
// A document's link to the server, on each document and saved with it. The
// same interface sits on kQLSetDocumentDataCmdBoss (item list: the document).
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/PMString.h"
#include "store/api/QLStoreID.h"

class IQLDocumentData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IQLDOCUMENTDATA;
    virtual int32 GetProjectID() const = 0;      // -1: not linked
    virtual void SetProjectID(int32 id) = 0;
    virtual int32 GetStatusID() const = 0;       // -1: none
    virtual void SetStatusID(int32 id) = 0;
    virtual PMString GetDocumentName() const = 0;  // file name at the last send; "" = none
    virtual void SetDocumentName(const PMString& name) = 0;
};
