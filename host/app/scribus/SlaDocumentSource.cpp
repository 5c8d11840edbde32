/*
 * Reads a Scribus .sla's text into a parsed SlaFile, page names and sections, hands its placed
 * files and data blocks to a new host document, and writes the document back by splicing edits
 * into the text it read. Attach turns each image PFILE into link-manager text: "resource STAMP
 * URI" lines first, then "link RESOURCE PAGE" lines. It also passes each kDataPrefix attribute to
 * its registered serializer. Compose refuses the document when pages, facing pages or sections
 * differ, collects Edit ranges over the read text for changed PFILEs, the stamps attribute and
 * data-block attributes, and has Apply splice them in one pass. IsUnchangedOnDisk compares the
 * file on disk with that same stored text.
 */
#include "host/app/scribus/SlaDocumentSource.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "host/app/DocumentFileIO.h"
#include "host/app/LinkManagerImpl.h"
#include "host/app/scribus/SlaPageNames.h"
#include "host/app/scribus/SlaXmlScanner.h"
#include "host/sdk/DocumentDataRegistry.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/ILinkManager.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/ISectionList.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/URIUtils.h"

namespace {

namespace fs = std::filesystem;

// Replaces bytes [begin, end) of the read text with text; begin == end is a pure insertion.
struct Edit {
    size_t begin;
    size_t end;
    std::string text;
};

// Ranges must not overlap. The stable sort keeps edits with the same begin in the order they were
// pushed. Example: "abcdef" with {1,3,"X"} and {4,4,"Y"} copies "a", "X", "d", "Y", then "ef",
// giving "aXdYef".
std::string Apply(std::string_view text, std::vector<Edit> edits) {
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
    std::string out;
    out.reserve(text.size() + 1024);
    size_t at = 0;
    for (const auto& e : edits) {
        out.append(text, at, e.begin - at);
        out += e.text;
        at = e.end;
    }
    out.append(text, at, std::string_view::npos);
    return out;
}

// The lines "STAMP PATH" of the stamps attribute, by path.
std::map<std::string, std::string> ReadStamps(std::string_view value) {
    std::map<std::string, std::string> stamps;
    while (!value.empty()) {
        // A last line with no newline takes the rest of the value.
        const size_t nl = value.find('\n');
        const std::string_view line = value.substr(0, nl);
        value.remove_prefix(nl == std::string_view::npos ? value.size() : nl + 1);
        const size_t blank = line.find(' ');
        // Splits at the first blank, so paths may hold blanks: "12:34 /pics/a b.png" maps "/pics/a
        // b.png" to "12:34". Lines with no blank, a leading blank or nothing after the blank are
        // skipped, and for a repeated path the later line wins.
        if (blank == std::string_view::npos || blank == 0 || blank + 1 == line.size()) continue;
        stamps[std::string(line.substr(blank + 1))] = std::string(line.substr(0, blank));
    }
    return stamps;
}

// An <ItemAttribute> element as Scribus writes one of the document's.
bool ItemAttributeElement(std::string_view name, std::string_view value, std::string& element) {
    std::string rawName, rawValue;
    // When Encode refuses either string, false is returned and element is left as it was.
    if (!SlaXmlScanner::Encode(name, rawName) || !SlaXmlScanner::Encode(value, rawValue)) return false;
    element = "<ItemAttribute Name=\"" + rawName + "\" Type=\"string\" Value=\"" + rawValue +
              "\" Parameter=\"\" Relationship=\"none\" RelationshipTo=\"\" AutoAddTo=\"none\"/>";
    return true;
}

}  // namespace

// The constructor is private, so every source comes from here with Reset already done.
std::unique_ptr<SlaDocumentSource> SlaDocumentSource::Read(const IDFile& file, std::string text, std::string& error) {
    std::unique_ptr<SlaDocumentSource> source(new SlaDocumentSource());
    if (!source->Reset(file, std::move(text), error)) return nullptr;
    return source;
}

// Parsing into a local first keeps the current state untouched when the text is not a valid .sla.
bool SlaDocumentSource::Reset(const IDFile& file, std::string text, std::string& error) {
    SlaFile parsed;
    if (!SlaFile::Parse(text, parsed, error)) return false;
    path_ = file;
    text_ = std::move(text);
    file_ = std::move(parsed);
    names_ = SlaPageNames::Names(file_);
    sections_ = SlaPageNames::Sections(file_);
    return true;
}

// Example: path_ "/docs/a.sla" and pfile "img/../x.png" give "/docs/x.png"; absolute pfiles are
// only normalized.
std::string SlaDocumentSource::AbsoluteImagePath(const std::string& pfile) const {
    fs::path p(pfile);
    if (p.is_relative()) p = fs::path(path_.GetPath()).parent_path() / p;
    return p.lexically_normal().string();
}

// Linear search that returns the first attribute with that name.
const SlaFile::ItemAttribute* SlaDocumentSource::FindAttribute(std::string_view name) const {
    for (const auto& a : file_.itemAttributes)
        if (a.name == name) return &a;
    return nullptr;
}

bool SlaDocumentSource::Attach(const UIDRef& doc, std::string& error) const {
    // The links: one resource per file, one link per placement.
    if (!file_.images.empty()) {
        // The link manager is only needed when there are placed images.
        InterfacePtr<ILinkManager> links(doc, UseDefaultIID());
        auto* manager = dynamic_cast<LinkManagerImpl*>(links.get());
        if (!manager) {
            error = "the host's link classes are not installed";
            return false;
        }
        const SlaFile::ItemAttribute* stampsAttribute = FindAttribute(kStampsName);
        // A missing stamps attribute gives an empty map, so every stamp is then computed from the
        // file.
        const auto stamps = ReadStamps(stampsAttribute ? std::string_view(stampsAttribute->value) : std::string_view());
        std::map<std::string, size_t> resourceOf;
        std::string resources, placements;
        for (const auto& image : file_.images) {
            const std::string path = AbsoluteImagePath(image.path);
            // Resource numbers are 1-based in the order paths first appear. Images a, b, a give
            // resources 1 and 2 and links 1, 2, 1.
            auto [at, added] = resourceOf.emplace(path, resourceOf.size() + 1);
            if (added) {
                URI uri;
                if (!URIUtils::IDFileToURI(IDFile(path), uri)) {
                    error = "the placed file " + image.path + " cannot be named by a file URI";
                    return false;
                }
                std::string stamp;
                if (const auto kept = stamps.find(path); kept != stamps.end()) stamp = kept->second;
                else stamp = LinkManagerImpl::FileStamp(IDFile(path));  // as Scribus placed it
                // An empty stamp is written as "-" so that the line keeps its three fields.
                resources += "resource " + (stamp.empty() ? std::string("-") : stamp) + " " + uri.GetURI() + "\n";
            }
            // Image pages are 0-based in the file; master-page or out-of-range images are put on
            // page 1.
            const int32 page = image.page >= 0 && image.page < file_.pageCount && !image.master ? image.page + 1 : 1;
            placements += "link " + std::to_string(at->second) + " " + std::to_string(page) + "\n";
        }
        // All resource lines come before the link lines that refer to them by number.
        if (!manager->Read(resources + placements, error)) return false;
    }

    // The data blocks.
    const auto serializers = DocumentDataRegistry::GetSerializers();
    for (const auto& a : file_.itemAttributes) {
        if (!a.name.starts_with(kDataPrefix)) continue;
        const std::string block = a.name.substr(kDataPrefix.size());
        // The link block comes from the PFILEs and stamps above, not from a data attribute.
        if (block == LinkManagerImpl::kBlockName) continue;
        auto s = std::find_if(serializers.begin(), serializers.end(), [&](const auto& x) { return x.blockName == block; });
        InterfacePtr<IPMUnknown> data(s == serializers.end() ? nullptr : Instantiate(doc, s->iid));
        if (!data) continue;  // stays in the file as it is
        std::string why;
        // One refused block fails the whole Attach with the block's name and the reader's reason.
        if (!s->read(*data, a.value, why)) {
            error = "the document data \"" + block + "\" is not valid: " + why;
            return false;
        }
    }
    return true;
}

// Rereads the whole file and compares it byte for byte with text_.
bool SlaDocumentSource::IsUnchangedOnDisk(std::string& error) const {
    std::string now, why;
    if (!DocumentFileIO::ReadFile(path_.GetPath(), now, why)) {
        error = path_.GetPath() + " can no longer be read (" + why + ")";
        return false;
    }
    if (now != text_) {
        error = path_.GetPath() + " was changed by another program (Scribus?) since it was opened";
        return false;
    }
    return true;
}

bool SlaDocumentSource::Compose(const UIDRef& doc, const IDFile& destination, std::string& text,
                                std::string& error) const {
    InterfacePtr<IDocument> document(doc, UseDefaultIID());
    InterfacePtr<IPageList> pages(doc, UseDefaultIID());
    InterfacePtr<ISectionList> sections(doc, UseDefaultIID());
    if (!document || !pages || !sections) {
        error = "the host's document classes are not installed";
        return false;
    }
    // Each of these three checks compares against what was read, because Compose cannot express
    // page, facing or section changes in the .sla.
    if (pages->GetPageCount() != file_.pageCount) {
        error = "its page count changed from " + std::to_string(file_.pageCount) + " to " +
                std::to_string(pages->GetPageCount()) + "; pages of a Scribus document are added and removed in Scribus";
        return false;
    }
    if ((document->GetFacingPages() != kFalse) != GetFacingPages()) {
        error = "its facing pages setting changed; that is set in Scribus";
        return false;
    }
    std::vector<PageSection> now;
    for (int32 i = 0; i < sections->GetSectionCount(); ++i) now.push_back(sections->GetSection(sections->GetNthSectionUID(i)));
    if (now != sections_) {
        error = "its sections changed; the page numbering of a Scribus document is set in Scribus";
        return false;
    }

    // Every edit refers to offsets in text_. inserted collects new ItemAttribute elements with no
    // separator between them.
    std::vector<Edit> edits;
    std::string inserted;

    // The placed files: link i is the file of image i.
    InterfacePtr<ILinkManager> links(doc, UseDefaultIID());
    const auto* manager = dynamic_cast<const LinkManagerImpl*>(links.get());
    std::string linkText;
    // Without a manager, or when Write fails, the PFILEs and the stamps attribute stay as read.
    if (manager && manager->Write(linkText)) {
        std::vector<std::string> uris, stamps;
        std::vector<size_t> resourceOfLink;
        for (size_t at = 0; at < linkText.size();) {
            const size_t nl = linkText.find('\n', at);
            const std::string line = linkText.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
            at = nl == std::string::npos ? linkText.size() : nl + 1;
            const size_t b1 = line.find(' ');
            const size_t b2 = b1 == std::string::npos ? b1 : line.find(' ', b1 + 1);
            // Lines with fewer than two blanks are ignored.
            if (b2 == std::string::npos) continue;
            if (line.starts_with("resource ")) {
                stamps.push_back(line.substr(b1 + 1, b2 - b1 - 1));
                uris.push_back(line.substr(b2 + 1));
            } else if (line.starts_with("link ")) {
                // Turns the 1-based resource number into an index into uris; the page field is not
                // used here.
                resourceOfLink.push_back(static_cast<size_t>(std::stoul(line.substr(b1 + 1, b2 - b1 - 1))) - 1);
            }
        }
        // Link i is taken to be the file of image i, so the counts must match.
        if (resourceOfLink.size() != file_.images.size()) {
            error = "files were placed in the host; files are placed in a Scribus document with Scribus";
            return false;
        }
        const fs::path folder = fs::path(destination.GetPath()).parent_path();
        std::vector<std::string> paths(uris.size());
        for (size_t r = 0; r < uris.size(); ++r) {
            IDFile f;
            if (!URIUtils::URIToIDFile(URI(uris[r]), f)) {
                error = "the link " + uris[r] + " is not a file of this machine";
                return false;
            }
            paths[r] = fs::path(f.GetPath()).lexically_normal().string();
        }
        for (size_t i = 0; i < file_.images.size(); ++i) {
            const auto& image = file_.images[i];
            const std::string& path = paths.at(resourceOfLink[i]);
            std::string value = path;
            // A relative PFILE stays relative, now to the destination's folder. Example:
            // destination "/out/d.sla" and file "/docs/img/x.png" give "../docs/img/x.png". An
            // empty result keeps the absolute path.
            if (fs::path(image.path).is_relative()) {
                const fs::path relative = fs::path(path).lexically_relative(folder);
                if (!relative.empty()) value = relative.string();
            }
            // Values that did not change get no edit, so their bytes stay exactly as read.
            if (value == image.path) continue;
            std::string raw;
            // Encoded for the quote character the original attribute used.
            if (!SlaXmlScanner::Encode(value, raw, image.quote)) {
                error = "the file name " + value + " cannot be written in a .sla";
                return false;
            }
            edits.push_back(Edit{image.valueBegin, image.valueEnd, raw});
        }
        std::string stampLines;
        for (size_t r = 0; r < paths.size(); ++r)
            if (paths[r].find('\n') == std::string::npos) stampLines += stamps[r] + " " + paths[r] + "\n";
        std::string element;
        const SlaFile::ItemAttribute* old = FindAttribute(kStampsName);
        // An unchanged stamps value produces no edit.
        if (old && old->hasValue && old->value == stampLines) {
        } else if (old && old->hasValue && SlaXmlScanner::Encode(stampLines, element, old->quote)) {
            edits.push_back(Edit{old->valueBegin, old->valueEnd, element});
        } else if (!old && ItemAttributeElement(kStampsName, stampLines, element)) {
            inserted += element;
        }
    }

    // The registered data blocks, each in its attribute.
    for (const auto& s : DocumentDataRegistry::GetSerializers()) {
        if (s.blockName == LinkManagerImpl::kBlockName) continue;
        InterfacePtr<IPMUnknown> data(Instantiate(doc, s.iid));
        // Blocks with no instance leave their attribute as read.
        if (!data) continue;
        const std::string name = std::string(kDataPrefix) + s.blockName;
        const SlaFile::ItemAttribute* old = FindAttribute(name);
        std::string value;
        if (!s.write(*data, value)) {
            // When the writer declines, the whole existing element is removed.
            if (old && old->end > old->begin) edits.push_back(Edit{old->begin, old->end, ""});
            continue;
        }
        if (old && old->hasValue && old->value == value) continue;
        std::string raw;
        // Keeps the original quote character, or uses '"' for a new value.
        if (!SlaXmlScanner::Encode(value, raw, old && old->hasValue ? old->quote : '"')) {
            error = "the document data \"" + s.blockName + "\" holds characters a .sla cannot carry";
            return false;
        }
        if (old && old->hasValue) {
            edits.push_back(Edit{old->valueBegin, old->valueEnd, raw});
        } else if (old) {
            std::string element;
            ItemAttributeElement(name, value, element);
            edits.push_back(Edit{old->begin, old->end, element});
        } else {
            std::string element;
            ItemAttributeElement(name, value, element);
            inserted += element;
        }
    }

    if (!inserted.empty()) {
        // One new element per line, indented as Scribus indents them.
        std::string lines;
        // Puts each collected element on its own line with a newline and twelve spaces.
        for (size_t at = 0; (at = inserted.find("<ItemAttribute ", at)) != std::string::npos;) {
            const size_t end = inserted.find("/>", at) + 2;
            lines += "\n            " + inserted.substr(at, end - at);
            at = end;
        }
        switch (file_.attributesKind) {
            case SlaFile::AttributesAt::kInside:
                // substr(13) drops the first newline and twelve spaces, so the first element gets
                // four spaces instead and the block ends with a newline and eight spaces.
                edits.push_back(Edit{file_.attributesAt, file_.attributesAt, "    " + lines.substr(13) + "\n        "});
                break;
            // An empty <DocItemAttributes/> tag is replaced by an opening and closing pair around
            // the new lines.
            case SlaFile::AttributesAt::kEmptyTag:
                edits.push_back(
                    Edit{file_.attributesAt, file_.attributesEnd, "<DocItemAttributes>" + lines + "\n        </DocItemAttributes>"});
                break;
            case SlaFile::AttributesAt::kNone:
                // With no attributes element, a whole new block is inserted at attributesAt.
                edits.push_back(Edit{file_.attributesAt, file_.attributesAt,
                                     "\n        <DocItemAttributes>" + lines + "\n        </DocItemAttributes>"});
                break;
        }
    }
    // Edits may have been pushed in any order, because Apply sorts them.
    text = Apply(text_, std::move(edits));
    return true;
}
