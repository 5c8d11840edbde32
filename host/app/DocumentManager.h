#pragma once
// The host's documents: making, opening, saving and closing them, the
// session's document list and the front document. The host application owns
// the one instance (HostApplication::GetDocumentManager); the session's
// IDocumentList and IDocFileHandler and the document commands of the SDK run
// through it, and the host program calls it directly.
//
// Every operation answers a Result: kSuccess, kCancel (the user cancelled a
// question) or kFailure, with a message for the user (what was done, or why
// not) and the document concerned. Main thread only.
//
// Document signals (DocumentSignals) are sent as the host sends them:
//   new:   kAfterNewDoc, kFrontDocChanged
//   open:  kDuringOpenDoc (not yet listed), kAfterOpenDoc, kFrontDocChanged
//   save:  kBeforeSaveDoc, kAfterSaveDoc (only when written)
//   close: kBeforeCloseDoc, kAfterCloseDoc, then kFrontDocChanged for the
//          document that comes to the front, if any
//   front: kFrontDocChanged when another document comes to the front
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/app/Database.h"
#include "host/sdk/IDFile.h"
#include "host/sdk/K2Vector.h"
#include "host/sdk/PageSection.h"
#include "host/sdk/UIDRef.h"
#include "host/sdk/UIFlags.h"

class DocumentManager {
public:
    struct Result {
        ErrorCode code = kSuccess;
        std::string message;
        UIDRef doc;
        bool ok() const { return code == kSuccess; }
    };

    struct NewDocumentOptions {
        PMString name;  // "" gives "Untitled-N"
        int32 pageCount = 1;
        K2Vector<PageSection> sections;  // as ISectionList::SetSections takes them
        bool16 facingPages = kFalse;
    };

    // What `doc list` shows of a document.
    struct DocumentInfo {
        UIDRef doc;
        PMString name;
        IDFile file;
        bool modified = false;
        int32 pageCount = 0;
        bool front = false;
    };

    DocumentManager() = default;
    ~DocumentManager();
    DocumentManager(const DocumentManager&) = delete;
    DocumentManager& operator=(const DocumentManager&) = delete;

    // Makes a document (never saved, no unsaved changes) and brings it to the front.
    Result New(const NewDocumentOptions& options);
    // Opens a document file and brings it to the front; a file that is
    // already open only comes to the front. A file that is not a valid
    // document fails with a message naming the file and the line.
    Result Open(const IDFile& file);
    // Saves to the document's file; see IDocFileHandler::Save.
    Result Save(const UIDRef& doc, int32 uiFlags);
    // Saves to `file` (its folder must exist; not the file of another open
    // document), which becomes the document's file and names it.
    Result SaveAs(const UIDRef& doc, const IDFile& file, int32 uiFlags);
    // Closes the document; see IDocFileHandler::Close.
    Result Close(const UIDRef& doc, int32 uiFlags, bool allowCancel = true);
    // Closes every document without asking, newest first (the host is quitting).
    void CloseAll();

    bool SetFront(const UIDRef& doc);
    int32 GetDocCount() const { return static_cast<int32>(docs_.size()); }
    UIDRef GetNthDoc(int32 index) const;
    UIDRef GetFrontDocument() const;
    bool IsOpen(const UIDRef& doc) const { return Find(doc) != nullptr; }
    // The first open document, in opening order, named `name`; else the one
    // whose file has the path `name`; else UIDRef::gNull.
    UIDRef FindDocument(const PMString& name) const;
    std::vector<DocumentInfo> List() const;

    // Reads "AT,PREFIX,STYLE,START" (the host program's section= option): a
    // section starting at page AT with the prefix PREFIX (may be empty),
    // numbered "arabic" or "roman" from START. Ranges are checked when the
    // section is used.
    static bool ParseSectionOption(std::string_view text, PageSection& section, std::string& error);

private:
    Database* Find(const UIDRef& doc) const;
    UIDRef RefOf(const Database* db) const;
    Database* FindByFile(const IDFile& file) const;
    // Makes the document's database with its pages and sections, or answers
    // null with the reason.
    std::unique_ptr<Database> Build(const PMString& name, int32 pageCount, const K2Vector<PageSection>& sections,
                                    bool facing, std::string& error) const;
    // Opens the text of a Scribus document read from `file`.
    Result OpenSla(const IDFile& file, std::string text);
    // Adds an opened document to the list with its signals.
    Result AddOpened(std::unique_ptr<Database> db, int32 pageCount);
    // Writes a document opened from a Scribus file to `file`; see SaveAs.
    Result SaveSla(const UIDRef& ref, const IDFile& file, int32 uiFlags);
    void AddToList(std::unique_ptr<Database> db);
    // Moves the document to the front; true when it was not in front.
    bool BringToFront(Database* db);

    std::vector<std::unique_ptr<Database>> docs_;  // opening order
    std::vector<Database*> frontOrder_;            // the front document last
    int32 untitledCount_ = 0;
};
