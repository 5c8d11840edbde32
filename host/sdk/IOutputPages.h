#pragma once
// The pages a PDF export writes, on the PDF export command (kPDFExportCmdBoss):
// UIDs of pages (kPageBoss) or spreads (kSpreadBoss) of one document, bound to
// that document's database, in the order they are exported. The caller fills
// it before processing the command. Main thread only.
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/UIDRef.h"

class IDataBase;

class IOutputPages : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(105);

    // Empties the list and unbinds it from its database.
    virtual void Clear() = 0;
    // Binds the list to a document's database; items appended from then on
    // are objects of it.
    virtual void SetDataBase(IDataBase* db) = 0;
    virtual IDataBase* GetDataBase() const = 0;
    // Appends a page or spread UID of the bound database.
    virtual void AppendOutputPageUID(UID item) = 0;
    virtual int32 GetOutputPageCount() const = 0;
    // The item at `index`; kInvalidUID out of range.
    virtual UID GetNthOutputPageUID(int32 index) const = 0;
};
