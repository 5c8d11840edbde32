#pragma once
// IDocument: the document's name, file, modified mark and facing-pages
// setting. The host's document functions (DocumentManager) also keep here the
// data blocks of the file that no component read.
#include <memory>
#include <string>
#include <vector>

#include "host/sdk/IDocument.h"
#include "host/sdk/ObjectModel.h"

class SlaDocumentSource;

class DocumentImpl : public CPMUnknown<IDocument> {
public:
    explicit DocumentImpl(Boss* boss) : CPMUnknown<IDocument>(boss) {}

    // IDocument
    PMString GetName() const override { return name_; }
    IDFile GetFile() const override { return file_; }
    bool16 IsModified() const override { return modified_ ? kTrue : kFalse; }
    void SetModified(bool16 modified) override { modified_ = modified != kFalse; }
    bool16 GetFacingPages() const override { return facing_ ? kTrue : kFalse; }
    void SetFacingPages(bool16 facing) override;

    // Host side: set by DocumentManager when the document is made, opened or
    // saved under a new file. Also names the document's database.
    void SetName(const PMString& name);
    void SetFile(const IDFile& file) { file_ = file; }

    // A data block of the document's file kept as it was read.
    struct KeptBlock {
        std::string name;
        std::string text;
    };
    const std::vector<KeptBlock>& GetKeptBlocks() const { return kept_; }
    void SetKeptBlocks(std::vector<KeptBlock> blocks) { kept_ = std::move(blocks); }

    // The Scribus file the document was opened from; null for the host's own
    // documents.
    SlaDocumentSource* GetSlaSource() const { return sla_.get(); }
    void SetSlaSource(std::shared_ptr<SlaDocumentSource> source) { sla_ = std::move(source); }

private:
    PMString name_;
    IDFile file_;
    bool modified_ = false;
    bool facing_ = false;
    std::vector<KeptBlock> kept_;
    std::shared_ptr<SlaDocumentSource> sla_;
};
