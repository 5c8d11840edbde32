/*
 * Keeps the open documents: docs_ owns each Database in opening order, and frontOrder_ holds the
 * same pointers with the front document last. AddToList and Close always add or remove a database
 * in both lists together. New, Open and OpenSla each make a database through Build, add it to the
 * list and broadcast document signals. Save hands on to SaveAs, which writes the host's own format
 * from the registered serializers plus any kept blocks, or passes documents read from Scribus
 * files to SaveSla. Responders to a broadcast may close documents, so Find is asked again after
 * each broadcast that comes before a change.
 */
#include "host/app/DocumentManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "host/app/DocumentFileFormat.h"
#include "host/app/DocumentFileIO.h"
#include "host/app/DocumentImpl.h"
#include "host/app/PageListImpl.h"
#include "host/app/scribus/SlaDocumentSource.h"
#include "host/app/scribus/SlaFile.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/DocumentDataRegistry.h"
#include "host/sdk/DocumentSignals.h"
#include "host/sdk/FileUtils.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/ISectionList.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/SDKFileSaveChooser.h"

namespace fs = std::filesystem;

namespace {

DocumentManager::Result Success(std::string message, UIDRef doc) {
    return DocumentManager::Result{kSuccess, std::move(message), doc};
}

// Without a document or code the result names no document and is a kFailure; Save and Close pass
// kCancel for a user's cancellation.
DocumentManager::Result Failure(std::string message, UIDRef doc = UIDRef::gNull, ErrorCode code = kFailure) {
    return DocumentManager::Result{code, std::move(message), doc};
}

// A failure the user is told of in an alert unless the caller asked for no
// user interface.
DocumentManager::Result Shown(DocumentManager::Result r, int32 uiFlags) {
    // Only kFailure alerts, so a kCancel result is never shown even with full UI.
    if (r.code == kFailure && uiFlags != kSuppressUI) {
        PMString message(r.message);
        message.SetTranslatable(false);
        CAlert::ErrorAlert(message);
    }
    return r;
}

// The absolute, normalised form of a path, as documents keep their files.
IDFile Absolute(const IDFile& file) {
    std::error_code ec;
    // If fs::absolute fails the path is kept as given. lexically_normal works on the text alone:
    // "a/./b/../c" becomes "a/c", and symlinks are not resolved.
    const fs::path p = fs::absolute(fs::path(file.GetPath()), ec);
    return ec ? file : IDFile(p.lexically_normal().string());
}

// Empty files never match. The normalised paths are compared as text first, then fs::equivalent
// asks the file system, which also catches links; equivalent reports an error when either path
// does not exist, so a file not yet written matches only by its path.
bool SameFile(const IDFile& a, const IDFile& b) {
    if (a.IsEmpty() || b.IsEmpty()) return false;
    if (Absolute(a) == Absolute(b)) return true;
    std::error_code ec;
    return fs::equivalent(a.GetPath(), b.GetPath(), ec) && !ec;
}


// Used only in messages; a ref without an IDocument reads as "the document".
std::string Name(const UIDRef& ref) {
    InterfacePtr<IDocument> doc(ref, UseDefaultIID());
    return doc ? doc->GetName().GetUTF8String() : std::string("the document");
}

}  // namespace

// Closing through CloseAll sends each remaining document's close signals before its database is
// destroyed.
DocumentManager::~DocumentManager() { CloseAll(); }

// A ref matches only when its database is one this manager owns and its UID is that database's
// root, so a ref to another object inside an open document is not found. Invalid refs give null.
Database* DocumentManager::Find(const UIDRef& doc) const {
    if (!doc.IsValid()) return nullptr;
    for (const auto& db : docs_)
        if (db.get() == doc.GetDataBase() && db->GetRootUID() == doc.GetUID()) return db.get();
    return nullptr;
}

// A document's ref is its database's root UID; a null database gives gNull.
UIDRef DocumentManager::RefOf(const Database* db) const {
    return db ? UIDRef(const_cast<Database*>(db), db->GetRootUID()) : UIDRef::gNull;
}

// Linear search; a never-saved document has an empty file, which SameFile never matches.
Database* DocumentManager::FindByFile(const IDFile& file) const {
    for (const auto& db : docs_) {
        InterfacePtr<IDocument> doc(RefOf(db.get()), UseDefaultIID());
        if (doc && SameFile(doc->GetFile(), file)) return db.get();
    }
    return nullptr;
}

// Indexes follow opening order, not front order; an out-of-range index gives gNull.
UIDRef DocumentManager::GetNthDoc(int32 index) const {
    if (index < 0 || index >= GetDocCount()) return UIDRef::gNull;
    return RefOf(docs_[static_cast<size_t>(index)].get());
}

UIDRef DocumentManager::GetFrontDocument() const {
    return frontOrder_.empty() ? UIDRef::gNull : RefOf(frontOrder_.back());
}

UIDRef DocumentManager::FindDocument(const PMString& name) const {
    // Two passes, so a name match in any document wins over a path match in an earlier one. In the
    // second pass IDFile(name) is normalised by SameFile, so a relative path is resolved against
    // the current folder.
    for (const auto& db : docs_) {
        InterfacePtr<IDocument> doc(RefOf(db.get()), UseDefaultIID());
        if (doc && doc->GetName() == name) return RefOf(db.get());
    }
    for (const auto& db : docs_) {
        InterfacePtr<IDocument> doc(RefOf(db.get()), UseDefaultIID());
        if (doc && SameFile(doc->GetFile(), IDFile(name))) return RefOf(db.get());
    }
    return UIDRef::gNull;
}

std::vector<DocumentManager::DocumentInfo> DocumentManager::List() const {
    std::vector<DocumentInfo> list;
    const UIDRef front = GetFrontDocument();
    for (const auto& db : docs_) {
        const UIDRef ref = RefOf(db.get());
        InterfacePtr<IDocument> doc(ref, UseDefaultIID());
        InterfacePtr<IPageList> pages(ref, UseDefaultIID());
        // Documents lacking either interface are skipped, so the list can be shorter than
        // GetDocCount.
        if (!doc || !pages) continue;
        list.push_back(DocumentInfo{ref, doc->GetName(), doc->GetFile(), doc->IsModified() != kFalse,
                                    pages->GetPageCount(), ref == front});
    }
    return list;
}

bool DocumentManager::BringToFront(Database* db) {
    // Erasing and then appending keeps each database in frontOrder_ once: with [A,B,C], bringing B
    // forward gives [A,C,B]. If the database is already last, nothing changes.
    if (!frontOrder_.empty() && frontOrder_.back() == db) return false;
    std::erase(frontOrder_, db);
    frontOrder_.push_back(db);
    return true;
}

bool DocumentManager::SetFront(const UIDRef& doc) {
    Database* db = Find(doc);
    if (!db) return false;
    // True for any open document, but the signal goes out only when the front actually changed.
    if (BringToFront(db)) DocumentSignals::Broadcast(DocumentSignal::kFrontDocChanged, doc);
    return true;
}

void DocumentManager::AddToList(std::unique_ptr<Database> db) {
    // The pointer is taken before the move. Pushing onto frontOrder_ makes each new or opened
    // document the front one.
    frontOrder_.push_back(db.get());
    docs_.push_back(std::move(db));
}

std::unique_ptr<Database> DocumentManager::Build(const PMString& name, int32 pageCount,
                                                 const K2Vector<PageSection>& sections, bool facing,
                                                 std::string& error) const {
    // The root object of the database is a kDocBoss. All three interfaces must exist, and
    // IDocument must be a DocumentImpl because only that class has SetName.
    auto db = std::make_unique<Database>(name);
    const UIDRef ref(db.get(), db->NewObject(kDocBoss));
    InterfacePtr<IDocument> doc(ref, UseDefaultIID());
    InterfacePtr<IPageList> pages(ref, UseDefaultIID());
    InterfacePtr<ISectionList> sectionList(ref, UseDefaultIID());
    auto* impl = dynamic_cast<DocumentImpl*>(doc.get());
    if (!impl || !pages || !sectionList) {
        error = "the host's document classes are not installed";
        return nullptr;
    }
    impl->SetName(name);
    // SetPageCount rejects counts outside its range. SetSections explains its own refusals through
    // `why`.
    if (!pages->SetPageCount(pageCount)) {
        error = "a document has 1 to " + std::to_string(IPageList::kMaxPageCount) + " pages, not " +
                std::to_string(pageCount);
        return nullptr;
    }
    PMString why;
    if (!sectionList->SetSections(sections, why)) {
        error = why.GetUTF8String();
        return nullptr;
    }
    doc->SetFacingPages(facing ? kTrue : kFalse);
    // Cleared last, so the new document starts with no unsaved changes whatever the setup calls
    // recorded.
    doc->SetModified(kFalse);
    return db;
}

DocumentManager::Result DocumentManager::New(const NewDocumentOptions& options) {
    PMString name = options.name;
    // Checked byte by byte in UTF-8: bytes from 0x80 pass, so non-ASCII names are allowed.
    for (unsigned char c : name.GetUTF8String())
        if (c < 0x20 || c == 0x7F || c == '/')
            return Failure("a document name cannot hold \"/\" or control characters");
    if (name.IsEmpty()) {
        name = PMString("Untitled-");
        // The counter only grows, so names are not reused: the first unnamed document is
        // "Untitled-1". It also grows when Build then fails.
        name.AppendNumber(++untitledCount_);
    }
    std::string error;
    std::unique_ptr<Database> db =
        Build(name, options.pageCount, options.sections, options.facingPages != kFalse, error);
    // On failure the database is dropped before it is listed, so no signal is sent.
    if (!db) return Failure("cannot make " + name.GetUTF8String() + ": " + error);
    const UIDRef ref = RefOf(db.get());
    AddToList(std::move(db));
    DocumentSignals::Broadcast(DocumentSignal::kAfterNewDoc, ref);
    // A responder to kAfterNewDoc may bring another document forward or close this one, so the
    // front signal is sent only if this one is still in front.
    if (GetFrontDocument() == ref) DocumentSignals::Broadcast(DocumentSignal::kFrontDocChanged, ref);
    InterfacePtr<IPageList> pages(ref, UseDefaultIID());
    // Read after the signals; 0 if a responder closed the document. For example, "made Untitled-1
    // (1 page)".
    const int32 count = pages ? pages->GetPageCount() : 0;
    return Success("made " + name.GetUTF8String() + " (" + std::to_string(count) + (count == 1 ? " page)" : " pages)"),
                   ref);
}

DocumentManager::Result DocumentManager::Open(const IDFile& given) {
    if (given.IsEmpty()) return Failure("no file given to open");
    const IDFile file = Absolute(given);
    // Paths are normalised first, so "./a.doc" and "a.doc" find the same open document.
    if (Database* open = FindByFile(file)) {
        const UIDRef ref = RefOf(open);
        SetFront(ref);
        return Success(Name(ref) + " is already open", ref);
    }
    std::string text, error;
    if (!DocumentFileIO::ReadFile(file.GetPath(), text, error)) return Failure(error);
    // Scribus text is recognised from its contents, not its extension, and takes a separate path.
    if (SlaFile::LooksLikeSla(text)) return OpenSla(file, std::move(text));
    DocumentFileFormat::Content content;
    int32 line = 0;
    auto at = [&](int32 l) { return file.GetPath() + (l > 0 ? ", line " + std::to_string(l) : std::string()) + ": "; };
    if (!DocumentFileFormat::Read(text, content, line, error)) return Failure(at(line) + error);

    K2Vector<PageSection> sections(content.sections.begin(), content.sections.end());
    std::unique_ptr<Database> db = Build(file.GetFileName(), content.pageCount, sections, content.facingPages, error);
    if (!db) return Failure(at(0) + error);
    const UIDRef ref = RefOf(db.get());

    // Each block goes to the serializer with the same name. Blocks with no serializer, or whose
    // interface cannot be instantiated, are kept verbatim and written back on save. One block that
    // fails to read fails the whole open; db is not yet listed, so it is destroyed without
    // signals.
    const auto serializers = DocumentDataRegistry::GetSerializers();
    std::vector<DocumentImpl::KeptBlock> kept;
    for (const auto& block : content.blocks) {
        auto s = std::find_if(serializers.begin(), serializers.end(),
                              [&](const auto& x) { return x.blockName == block.name; });
        InterfacePtr<IPMUnknown> data(s == serializers.end() ? nullptr : Instantiate(ref, s->iid));
        if (!data) {
            kept.push_back(DocumentImpl::KeptBlock{block.name, block.text});
            continue;
        }
        std::string why;
        if (!s->read(*data, block.text, why))
            return Failure(at(block.line) + "the data block \"" + block.name + "\" is not valid: " + why);
    }
    {
        InterfacePtr<IDocument> doc(ref, UseDefaultIID());
        // impl is not checked here: Build has already failed unless IDocument is a DocumentImpl.
        // Modified is cleared again after the block reads, so a freshly opened document shows no
        // changes.
        auto* impl = dynamic_cast<DocumentImpl*>(doc.get());
        impl->SetFile(file);
        impl->SetKeptBlocks(std::move(kept));
        impl->SetModified(kFalse);
    }
    return AddOpened(std::move(db), content.pageCount);
}

DocumentManager::Result DocumentManager::AddOpened(std::unique_ptr<Database> db, int32 pageCount) {
    const UIDRef ref = RefOf(db.get());
    // kDuringOpenDoc goes out before listing, so Find, IsOpen and GetNthDoc do not yet see the
    // document. As in New, the front signal is sent only if the document is still in front after
    // kAfterOpenDoc.
    DocumentSignals::Broadcast(DocumentSignal::kDuringOpenDoc, ref);
    AddToList(std::move(db));
    DocumentSignals::Broadcast(DocumentSignal::kAfterOpenDoc, ref);
    if (GetFrontDocument() == ref) DocumentSignals::Broadcast(DocumentSignal::kFrontDocChanged, ref);
    return Success("opened " + Name(ref) + " (" + std::to_string(pageCount) + (pageCount == 1 ? " page)" : " pages)"),
                   ref);
}

DocumentManager::Result DocumentManager::OpenSla(const IDFile& file, std::string text) {
    std::string error;
    std::shared_ptr<SlaDocumentSource> source = SlaDocumentSource::Read(file, std::move(text), error);
    if (!source) return Failure(file.GetPath() + ": not a Scribus document the host can open: " + error);
    // The sections are copied because Build takes a K2Vector.
    const K2Vector<PageSection> sections(source->GetSections().begin(), source->GetSections().end());
    std::unique_ptr<Database> db =
        Build(file.GetFileName(), source->GetPageCount(), sections, source->GetFacingPages(), error);
    if (!db) return Failure(file.GetPath() + ": " + error);
    const UIDRef ref = RefOf(db.get());
    {
        InterfacePtr<IPageList> pages(ref, UseDefaultIID());
        // Page names are set only when the page list is a PageListImpl; otherwise they are
        // skipped.
        if (auto* list = dynamic_cast<PageListImpl*>(pages.get())) list->SetGivenNames(source->GetPageNames());
    }
    // Failures up to here drop the unlisted database without signals. The source is kept on the
    // document for SaveSla.
    if (!source->Attach(ref, error)) return Failure(file.GetPath() + ": " + error);
    InterfacePtr<IDocument> doc(ref, UseDefaultIID());
    auto* impl = dynamic_cast<DocumentImpl*>(doc.get());
    impl->SetFile(file);
    impl->SetSlaSource(source);
    impl->SetModified(kFalse);
    return AddOpened(std::move(db), source->GetPageCount());
}

DocumentManager::Result DocumentManager::Save(const UIDRef& ref, int32 uiFlags) {
    if (!Find(ref)) return Shown(Failure("the document to save is not open"), uiFlags);
    InterfacePtr<IDocument> doc(ref, UseDefaultIID());
    if (!doc) return Shown(Failure("the document to save is not open"), uiFlags);
    // A document already saved is rewritten to its own file through SaveAs.
    if (doc->IsSaved()) return SaveAs(ref, doc->GetFile(), uiFlags);
    const std::string name = doc->GetName().GetUTF8String();
    // Only full UI may ask for a file; otherwise the missing file is a failure, alerted unless UI
    // is suppressed.
    if (uiFlags != kFullUI)
        return Shown(Failure(name + " has never been saved: it needs a file to be saved to", ref), uiFlags);
    SDKFileSaveChooser chooser;
    chooser.SetTitle(PMString("Save Document As"));
    chooser.SetFilename(doc->GetName());
    chooser.ShowDialog();
    // Cancelling the chooser is a kCancel, returned without an alert.
    if (!chooser.IsChosen()) return Failure("saving " + name + " was cancelled", ref, kCancel);
    return SaveAs(ref, chooser.GetIDFile(), uiFlags);
}

DocumentManager::Result DocumentManager::SaveAs(const UIDRef& ref, const IDFile& given, int32 uiFlags) {
    if (!Find(ref)) return Shown(Failure("the document to save is not open"), uiFlags);
    if (given.IsEmpty()) return Shown(Failure("no file given to save to", ref), uiFlags);
    const IDFile file = Absolute(given);
    const std::string name = Name(ref);
    // Comparing with this document's own database still allows saving over its own file.
    if (Database* other = FindByFile(file); other && other != Find(ref))
        return Shown(Failure("cannot save " + name + " to " + file.GetPath() + ": it is the file of the open document " +
                                 Name(RefOf(other)),
                             ref),
                     uiFlags);
    const IDFile folder = file.GetParent();
    // An empty parent skips the folder check.
    if (!folder.IsEmpty() && !FileUtils::IsDirectory(folder))
        return Shown(Failure("cannot save " + name + " to " + file.GetPath() + ": the folder " + folder.GetPath() +
                                 " does not exist",
                             ref),
                     uiFlags);

    DocumentSignals::Broadcast(DocumentSignal::kBeforeSaveDoc, ref);
    // A responder to kBeforeSaveDoc may have closed the document.
    if (!Find(ref)) return Shown(Failure(name + " was closed before it was saved"), uiFlags);

    InterfacePtr<IDocument> doc(ref, UseDefaultIID());
    InterfacePtr<IPageList> pages(ref, UseDefaultIID());
    InterfacePtr<ISectionList> sections(ref, UseDefaultIID());
    auto* impl = dynamic_cast<DocumentImpl*>(doc.get());
    if (!impl || !pages || !sections) return Shown(Failure("the host's document classes are not installed", ref), uiFlags);
    // A document read from a Scribus file always goes to SaveSla, even when saved to a new path.
    if (impl->GetSlaSource()) return SaveSla(ref, file, uiFlags);

    DocumentFileFormat::Content content;
    content.facingPages = doc->GetFacingPages() != kFalse;
    content.pageCount = pages->GetPageCount();
    // Sections are stored in the section list's order.
    for (int32 i = 0; i < sections->GetSectionCount(); ++i)
        content.sections.push_back(sections->GetSection(sections->GetNthSectionUID(i)));
    // Every serializer whose interface exists is marked as handled, even when its write answers
    // false. Such a serializer writes no block, and no kept block of that name is written either.
    std::vector<std::string> handled;
    for (const auto& s : DocumentDataRegistry::GetSerializers()) {
        InterfacePtr<IPMUnknown> data(Instantiate(ref, s.iid));
        if (!data) continue;
        handled.push_back(s.blockName);
        std::string text;
        if (s.write(*data, text)) content.blocks.push_back(DocumentFileFormat::Block{s.blockName, std::move(text)});
    }
    // Blocks kept from opening are written unchanged after the serializers' blocks.
    for (const auto& k : impl->GetKeptBlocks())
        if (std::find(handled.begin(), handled.end(), k.name) == handled.end())
            content.blocks.push_back(DocumentFileFormat::Block{k.name, k.text});

    std::string error;
    // On failure the document keeps its old file, name and modified state.
    if (!DocumentFileIO::WriteAtomically(file.GetPath(), DocumentFileFormat::Write(content), error))
        return Shown(Failure("cannot save " + name + ": " + error, ref), uiFlags);
    // The document takes the saved file and that file's name.
    impl->SetFile(file);
    impl->SetName(file.GetFileName());
    impl->SetModified(kFalse);
    DocumentSignals::Broadcast(DocumentSignal::kAfterSaveDoc, ref);
    return Success("saved " + impl->GetName().GetUTF8String() + " to " + file.GetPath(), ref);
}

DocumentManager::Result DocumentManager::SaveSla(const UIDRef& ref, const IDFile& file, int32 uiFlags) {
    // impl and its source are not null here: SaveAs calls this only when GetSlaSource answered
    // one.
    InterfacePtr<IDocument> doc(ref, UseDefaultIID());
    auto* impl = dynamic_cast<DocumentImpl*>(doc.get());
    SlaDocumentSource* source = impl->GetSlaSource();
    const std::string name = Name(ref);
    std::string error, text;
    // Scribus keeps no lock: a file it (or anyone) saved since it was read is
    // not overwritten.
    if (SameFile(file, source->GetFile()) && !source->IsUnchangedOnDisk(error))
        return Shown(Failure("cannot save " + name + ": " + error + "; nothing was written (close it and open it again)",
                             ref),
                     uiFlags);
    // Compose builds the Scribus text of the document for `file`.
    if (!source->Compose(ref, file, text, error))
        return Shown(Failure("cannot save " + name + " as a Scribus document: " + error, ref), uiFlags);
    // If the write fails, the source and the document are left as they were.
    if (!DocumentFileIO::WriteAtomically(file.GetPath(), text, error))
        return Shown(Failure("cannot save " + name + ": " + error, ref), uiFlags);
    // Reset rebinds the source to the file and text just written, so the next change check
    // compares against them. If Reset fails, the file is written but the document's file, name and
    // modified state stay as before.
    if (!source->Reset(file, std::move(text), error))
        return Shown(Failure("saved " + name + " to " + file.GetPath() + " but cannot read it back: " + error, ref),
                     uiFlags);
    impl->SetFile(file);
    impl->SetName(file.GetFileName());
    impl->SetModified(kFalse);
    DocumentSignals::Broadcast(DocumentSignal::kAfterSaveDoc, ref);
    return Success("saved " + impl->GetName().GetUTF8String() + " to " + file.GetPath(), ref);
}

DocumentManager::Result DocumentManager::Close(const UIDRef& ref, int32 uiFlags, bool allowCancel) {
    // Not shown: Close never alerts about a document that is not open.
    if (!Find(ref)) return Failure("the document to close is not open");
    const std::string name = Name(ref);
    bool modified = false;
    {
        InterfacePtr<IDocument> doc(ref, UseDefaultIID());
        modified = doc && doc->IsModified();
    }
    if (uiFlags == kFullUI && modified) {
        PMString question("Save changes to the document \"" + name + "\" before closing?");
        question.SetTranslatable(false);
        const int16 answer = CAlert::ModalAlert(question, PMString("Save"), PMString("Don't Save"),
                                                allowCancel ? PMString("Cancel") : PMString(), CAlert::kOKButton,
                                                CAlert::eCautionIcon);
        // Button 1 is Save and 2 is Don't Save. With allowCancel, any other answer cancels.
        // Without it, any answer other than 2 counts as Save.
        const bool save = answer == 1 || (answer != 2 && !allowCancel);
        if (!save && answer != 2) return Failure("closing " + name + " was cancelled", ref, kCancel);
        if (save) {
            // Saving with full UI may open the chooser. A failure or cancellation keeps the
            // document open and keeps its code, with the message prefixed.
            Result saved = Save(ref, kFullUI);
            if (!saved.ok()) {
                saved.message = name + " stays open: " + saved.message;
                return saved;
            }
        }
    }

    DocumentSignals::Broadcast(DocumentSignal::kBeforeCloseDoc, ref);
    Database* db = Find(ref);
    if (!db) return Success("closed " + name, ref);  // a responder closed it

    // Read before the erase, because afterwards the front is whichever document was behind it.
    const bool wasFront = GetFrontDocument() == ref;
    std::erase(frontOrder_, db);
    auto it = std::find_if(docs_.begin(), docs_.end(), [&](const auto& d) { return d.get() == db; });
    // The database is moved out before the erase, so it still exists, unlisted, while
    // kAfterCloseDoc goes out. It is destroyed only after that signal.
    std::unique_ptr<Database> closed = std::move(*it);
    docs_.erase(it);
    DocumentSignals::Broadcast(DocumentSignal::kAfterCloseDoc, ref);
    closed.reset();
    // The front signal names the new last entry of frontOrder_.
    if (wasFront && !frontOrder_.empty())
        DocumentSignals::Broadcast(DocumentSignal::kFrontDocChanged, GetFrontDocument());
    return Success("closed " + name, ref);
}

void DocumentManager::CloseAll() {
    // Bounded: each round closes one document, unless a responder reopens one.
    for (size_t rounds = docs_.size() * 2 + 8; !docs_.empty() && rounds > 0; --rounds)
        Close(RefOf(docs_.back().get()), kSuppressUI, false);
}

bool DocumentManager::ParseSectionOption(std::string_view text, PageSection& section, std::string& error) {
    // Splits on every comma and keeps empty fields: "5,,roman,1" gives an empty prefix. A prefix
    // containing a comma makes more than four fields and is rejected, and so is a trailing comma.
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    PageSection s;
    if (fields.size() != 4 || !DocumentFileFormat::ParseNumber(fields[0], s.startPosition) ||
        !PageSection::StyleFromName(fields[2], s.style) || !DocumentFileFormat::ParseNumber(fields[3], s.startNumber)) {
        error = "a section reads AT,PREFIX,STYLE,START (STYLE \"arabic\" or \"roman\"), e.g. 5,A,arabic,1; not \"" +
                std::string(text) + "\"";
        return false;
    }
    s.prefix = PMString(fields[1]);
    s.prefix.SetTranslatable(false);
    // `section` is assigned only on success; on failure it is left untouched.
    section = s;
    return true;
}
