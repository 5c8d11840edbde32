// Commands on the placed files of documents: place a file on a page of the
// front document, and list a document's links with their state.
#include <charconv>
#include <filesystem>

#include "host/app/DocumentManager.h"
#include "host/app/HostApplication.h"
#include "host/sdk/ILink.h"
#include "host/sdk/ILinkManager.h"
#include "host/sdk/ILinkResource.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/URIUtils.h"
#include "qlhost/commands/CommandAreas.h"
#include "qlhost/script/CommandContext.h"
#include "qlhost/script/CommandRegistry.h"
#include "qlhost/console/Console.h"
#include "qlhost/console/OneLine.h"

namespace {

// Null when there is no HostApplication instance; both commands check it first.
DocumentManager* Documents() {
    HostApplication* host = HostApplication::Instance();
    return host ? &host->GetDocumentManager() : nullptr;
}

// Covers the three known states; any other value falls through to "unknown".
const char* StateName(ILinkResource::ResourceState state) {
    switch (state) {
        case ILinkResource::kNormal:
            return "normal";
        case ILinkResource::kMissing:
            return "missing";
        case ILinkResource::kOutOfDate:
            return "outofdate";
    }
    return "unknown";
}

// doc place FILE [PAGE]
CommandStatus DocPlace(CommandContext& context, const CommandArgs& args) {
    DocumentManager* docs = Documents();
    if (!docs) return context.Failed("the host has no document manager");
    // Page 1 is used when PAGE is left out. A given PAGE must be all digits and at least 1, so
    // "02" means 2 and "1.5" is rejected.
    int32 page = 1;
    if (args.size() > 1) {
        const std::string& text = args[1];
        const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), page);
        if (text.empty() || error != std::errc() || stop != text.data() + text.size() || page < 1)
            return context.BadArgument("PAGE takes a page position (a whole number from 1), not \"" + text + "\"");
    }
    // The page is validated before a document is required, so a bad PAGE is reported even with
    // nothing open.
    const UIDRef doc = docs->GetFrontDocument();
    if (!doc.IsValid()) return context.BadArgument("no document is open");
    InterfacePtr<ILinkManager> links(doc, UseDefaultIID());
    if (!links) return context.Failed("the host's documents have no link manager");
    std::error_code ec;
    // Same absolute-path rule as the doc commands: the typed path is used if absolute() fails, and
    // is normalized otherwise.
    const std::filesystem::path absolute = std::filesystem::absolute(args[0], ec);
    const IDFile file(ec ? args[0] : absolute.lexically_normal().string());
    UID link = kInvalidUID;
    PMString why;
    // PlaceFile fills why on failure, and that text is reported as a bad argument alongside the
    // file as typed.
    if (links->PlaceFile(file, page, link, why) != kSuccess)
        return context.BadArgument("cannot place " + OneLine(args[0]) + ": " + why.GetUTF8String());
    // Reports the normalized absolute path, not the text typed.
    context.Out().Line("doc: placed " + OneLine(file.GetPath()) + " on page " + std::to_string(page));
    return CommandStatus::kDone;
}

// doc links [NAME]
CommandStatus DocLinks(CommandContext& context, const CommandArgs& args) {
    DocumentManager* docs = Documents();
    if (!docs) return context.Failed("the host has no document manager");
    // Starts from the front document; a NAME replaces it, and a NAME that matches nothing is
    // reported by name before the "no document" check.
    UIDRef doc = docs->GetFrontDocument();
    if (!args.empty()) {
        PMString name(args[0]);
        name.SetTranslatable(false);
        doc = docs->FindDocument(name);
        if (!doc.IsValid()) return context.BadArgument("no open document is named " + OneLine(args[0]));
    }
    if (!doc.IsValid()) return context.BadArgument("no document is open");
    InterfacePtr<ILinkManager> links(doc, UseDefaultIID());
    if (!links) return context.Failed("the host's documents have no link manager");
    // The list is bound to the link manager's database, and GetRef later pairs each UID with it.
    UIDList all(links->GetDataBase());
    links->GetLinks(all);
    for (int32 i = 0; i < all.Length(); ++i) {
        // Links or resources lacking the expected interface are skipped silently, so the listing
        // can be shorter than the link count.
        InterfacePtr<ILink> link(all.GetRef(i), UseDefaultIID());
        if (!link) continue;
        InterfacePtr<ILinkResource> resource(UIDRef(all.GetDataBase(), link->GetResource()), UseDefaultIID());
        if (!resource) continue;
        IDFile file;
        // The path is shown as a file path when the URI converts to one, and as the raw URI
        // otherwise.
        const std::string path =
            URIUtils::URIToIDFile(resource->GetURI(), file) ? file.GetPath() : resource->GetURI().GetURI();
        context.Out().Line("link: " + OneLine(path) + " status=" + StateName(resource->GetState()));
    }
    return CommandStatus::kDone;
}

}  // namespace

void RegisterLinkCommands(CommandRegistry& registry) {
    registry.Add({"doc place", "FILE [PAGE]",
                  "Place FILE on page PAGE (a position, by default 1) of the front document; it becomes a link.", 1,
                  2, DocPlace});
    registry.Add({"doc links", "[NAME]",
                  "List the links of the document NAME (by default the front one): path and status.", 0, 1,
                  DocLinks});
}
