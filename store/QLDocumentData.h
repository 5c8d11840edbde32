#pragma once
// IQLDocumentData, both on each document and on kQLSetDocumentDataCmdBoss:
// the three values in memory. A document's values reach its file through
// QLDocumentDataFormat.
#include "host/sdk/ObjectModel.h"
#include "store/api/IQLDocumentData.h"

class QLDocumentData : public CPMUnknown<IQLDocumentData> {
public:
    explicit QLDocumentData(Boss* boss) : CPMUnknown<IQLDocumentData>(boss) {}

    // IQLDocumentData
    int32 GetProjectID() const override { return projectID_; }
    void SetProjectID(int32 id) override { projectID_ = id; }
    int32 GetStatusID() const override { return statusID_; }
    void SetStatusID(int32 id) override { statusID_ = id; }
    PMString GetDocumentName() const override {
        PMString name = documentName_;
        name.SetTranslatable(false);
        return name;
    }
    void SetDocumentName(const PMString& name) override { documentName_ = name; }

private:
    int32 projectID_ = -1;
    int32 statusID_ = -1;
    PMString documentName_;
};
