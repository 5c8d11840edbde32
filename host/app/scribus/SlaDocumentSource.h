#pragma once
// A document opened from a Scribus file (.sla): the text read, what the host
// took from it, and the writing of the document back into that text.
//
// The host owns, in the file: the PFILE values of placed files (its links)
// and the document item attributes whose names begin with kDataPrefix (the
// registered document data blocks, one attribute each) or are kStampsName
// (the link stamps, which Scribus does not keep: "MTIME:SIZE PATH" per
// file, "-" for a file that is missing or out of date until updated). Every other byte of the
// file is written back as it was read. Pages, facing pages and sections are
// Scribus's: a document whose page count, facing pages or sections changed
// in the host is not written.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/app/scribus/SlaFile.h"
#include "host/sdk/IDFile.h"
#include "host/sdk/PageSection.h"
#include "host/sdk/UIDRef.h"

class SlaDocumentSource {
public:
    static constexpr std::string_view kDataPrefix = "quillon-data:";
    static constexpr std::string_view kStampsName = "quillon-link-stamps";

    // Reads a .sla's text; null with the reason when it is not one the host
    // can open.
    static std::unique_ptr<SlaDocumentSource> Read(const IDFile& file, std::string text, std::string& error);

    int32 GetPageCount() const { return file_.pageCount; }
    bool GetFacingPages() const { return file_.book != 0; }
    const std::vector<std::string>& GetPageNames() const { return names_; }
    const std::vector<PageSection>& GetSections() const { return sections_; }
    const IDFile& GetFile() const { return path_; }

    // Gives the new document `doc` the file's links (with their stamps) and
    // the data of the registered blocks; false with the reason when a
    // block's reader refuses its text.
    bool Attach(const UIDRef& doc, std::string& error) const;

    // The text of `doc` to be written to `destination`: the text read with
    // the host's parts brought up to date (relative PFILEs stay relative, to
    // the destination's folder). False with the reason when the document
    // cannot be written as a .sla.
    bool Compose(const UIDRef& doc, const IDFile& destination, std::string& text, std::string& error) const;

    // True when the file read still holds the text read; else false with
    // what changed.
    bool IsUnchangedOnDisk(std::string& error) const;

    // After the document was written to `file`: that text is now the one
    // read. False (nothing changed) when it is not readable as a .sla.
    bool Reset(const IDFile& file, std::string text, std::string& error);

private:
    SlaDocumentSource() = default;
    // The absolute path a PFILE names (relative ones from the .sla's folder).
    std::string AbsoluteImagePath(const std::string& pfile) const;
    // The item attribute of that name, or nullptr.
    const SlaFile::ItemAttribute* FindAttribute(std::string_view name) const;

    IDFile path_;
    std::string text_;
    SlaFile file_;
    std::vector<std::string> names_;
    std::vector<PageSection> sections_;
};
