// Commands on the host's documents: make, open, save, close and list them,
// bring one to the front, show the plug-in's page-list text, and answer the
// next save-file chooser.
#include <charconv>
#include <filesystem>

#include "host/app/DocumentManager.h"
#include "host/app/HostApplication.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "qlhost/commands/CommandAreas.h"
#include "qlhost/script/CommandContext.h"
#include "qlhost/script/CommandRegistry.h"
#include "qlhost/console/Console.h"
#include "qlhost/console/OneLine.h"
#include "qlhost/console/SaveChooserPrompt.h"
#include "quillonui/plugin/IQLDiagnostics.h"
#include "store/api/IQLDocumentData.h"

namespace {

// DocNew picks out its section options by this prefix and hands only the text after it to
// DocumentManager::ParseSectionOption.
constexpr std::string_view kSectionOption = "section=";
constexpr std::string_view kFormOption = "form=";

// rfind from position 0 can only match at the very start, so "section=1" passes and "xsection=1"
// does not; an empty prefix matches any text.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// Yields null when there is no HostApplication instance; every command checks this and fails with
// kNoHost rather than dereferencing it.
DocumentManager* Documents() {
    HostApplication* host = HostApplication::Instance();
    return host ? &host->GetDocumentManager() : nullptr;
}

// A file named on the command line, as an absolute path.
IDFile FileArgument(const std::string& path) {
    // If absolute() fails, the text is used exactly as typed. Otherwise lexically_normal folds "."
    // and ".." without touching the disk, so "/a/b/../c" becomes "/a/c".
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return IDFile(ec ? path : absolute.lexically_normal().string());
}

// Prints the manager's message on a single "doc: " line and returns kDone whatever the result
// held, so the command's status does not depend on the outcome.
CommandStatus Report(CommandContext& context, const DocumentManager::Result& result) {
    context.Out().Line("doc: " + OneLine(result.message));
    return CommandStatus::kDone;
}

// The front document, or a bad argument when none is open.
bool FrontDocument(CommandContext& context, DocumentManager& docs, UIDRef& doc, CommandStatus& status) {
    // Writes status only on failure, so callers start it at kDone and return it only when this
    // answers false.
    doc = docs.GetFrontDocument();
    if (doc.IsValid()) return true;
    status = context.BadArgument("no document is open");
    return false;
}

// The open document named NAME (or with the file NAME), or a bad argument.
bool NamedDocument(CommandContext& context, DocumentManager& docs, const std::string& name, UIDRef& doc,
                   CommandStatus& status) {
    // Marked not translatable so the name typed on the command line is used as given in the
    // lookup.
    PMString text(name);
    text.SetTranslatable(false);
    doc = docs.FindDocument(text);
    if (doc.IsValid()) return true;
    status = context.BadArgument("no open document is named " + name);
    return false;
}

// Shared by every command here that finds no document manager.
const char* const kNoHost = "the host has no document manager";

// doc new NAME [N] [section=AT,PREFIX,STYLE,START]...
CommandStatus DocNew(CommandContext& context, const CommandArgs& args) {
    // args[0] is read unguarded, which holds only while the registered minimum count stays at 1.
    DocumentManager::NewDocumentOptions options;
    options.name = PMString(args[0]);
    options.name.SetTranslatable(false);
    bool countGiven = false;
    // Section options are collected in the order given. Any other argument must be the single page
    // count, and it must come before the first section.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (StartsWith(arg, kSectionOption)) {
            PageSection section;
            std::string error;
            if (!DocumentManager::ParseSectionOption(std::string_view(arg).substr(kSectionOption.size()), section,
                                                     error))
                return context.BadArgument(error);
            options.sections.push_back(section);
            continue;
        }
        int32 count = 0;
        const char* end = arg.data() + arg.size();
        // from_chars takes no leading '+' or blank, and stop != end rejects trailing text. "3" is
        // accepted; "3x", "+3", "0", a second count, or a count after a section are all rejected.
        const auto [stop, error] = std::from_chars(arg.data(), end, count);
        if (countGiven || !options.sections.empty() || arg.empty() || error != std::errc() || stop != end || count < 1)
            return context.BadArgument("N takes a page count (a whole number from 1), before the sections; not \"" +
                                       arg + "\"");
        // Left unset when no count is given, so NewDocumentOptions' own default applies.
        options.pageCount = count;
        countGiven = true;
    }
    // The host is looked up only after parsing, so argument errors are reported even when no host
    // exists.
    DocumentManager* docs = Documents();
    if (!docs) return context.Failed(kNoHost);
    return Report(context, docs->New(options));
}

// doc open FILE
CommandStatus DocOpen(CommandContext& context, const CommandArgs& args) {
    DocumentManager* docs = Documents();
    if (!docs) return context.Failed(kNoHost);
    // The file is made absolute first, so a relative path means relative to this process's working
    // directory.
    return Report(context, docs->Open(FileArgument(args[0])));
}

// doc save [FILE]
CommandStatus DocSave(CommandContext& context, const CommandArgs& args) {
    DocumentManager* docs = Documents();
    if (!docs) return context.Failed(kNoHost);
    UIDRef doc;
    CommandStatus status = CommandStatus::kDone;
    // Save and save-as both act only on the front document; the optional FILE only switches to
    // SaveAs with that file made absolute.
    if (!FrontDocument(context, *docs, doc, status)) return status;
    if (args.empty()) return Report(context, docs->Save(doc, kFullUI));
    return Report(context, docs->SaveAs(doc, FileArgument(args[0]), kFullUI));
}

// doc close [NAME]
CommandStatus DocClose(CommandContext& context, const CommandArgs& args) {
    DocumentManager* docs = Documents();
    if (!docs) return context.Failed(kNoHost);
    UIDRef doc;
    CommandStatus status = CommandStatus::kDone;
    // With no NAME the front document is closed; otherwise the open document found by that name or
    // file.
    if (args.empty() ? !FrontDocument(context, *docs, doc, status)
                     : !NamedDocument(context, *docs, args[0], doc, status))
        return status;
    return Report(context, docs->Close(doc, kFullUI, true));
}

// doc front NAME
CommandStatus DocFront(CommandContext& context, const CommandArgs& args) {
    DocumentManager* docs = Documents();
    if (!docs) return context.Failed(kNoHost);
    UIDRef doc;
    CommandStatus status = CommandStatus::kDone;
    if (!NamedDocument(context, *docs, args[0], doc, status)) return status;
    // Nothing is printed on success, and SetFront's outcome is not checked.
    docs->SetFront(doc);
    return CommandStatus::kDone;
}

// doc list
CommandStatus DocList(CommandContext& context, const CommandArgs&) {
    DocumentManager* docs = Documents();
    if (!docs) return context.Failed(kNoHost);
    const auto list = docs->List();
    if (list.empty()) {
        context.Out().Line("doc: no document is open");
        return CommandStatus::kDone;
    }
    for (const DocumentManager::DocumentInfo& info : list) {
        // The project field falls back to -1 when the document offers no IQLDocumentData.
        InterfacePtr<IQLDocumentData> data(info.doc, UseDefaultIID());
        // One line per document, for example "* Report pages=3 file=- modified=no project=-1",
        // where "*" marks the front one. Names and paths go through OneLine so each entry stays on
        // one line.
        context.Out().Line(std::string(info.front ? "* " : "  ") + OneLine(info.name.GetUTF8String()) +
                           " pages=" + std::to_string(info.pageCount) +
                           " file=" + (info.file.IsEmpty() ? std::string("-") : OneLine(info.file.GetPath())) +
                           " modified=" + (info.modified ? "yes" : "no") +
                           " project=" + std::to_string(data ? data->GetProjectID() : -1));
    }
    return CommandStatus::kDone;
}

// doc pagetext [RANGE] [form=0|1]
CommandStatus DocPageText(CommandContext& context, const CommandArgs& args) {
    PMString range;
    range.SetTranslatable(false);
    bool rangeGiven = false;
    int16 form = 0;
    // form= may appear anywhere, and the last one wins. The first other argument is the range, and
    // a second one is rejected. Without a range, an empty PMString is passed on.
    for (const std::string& arg : args) {
        if (StartsWith(arg, kFormOption)) {
            const std::string value = arg.substr(kFormOption.size());
            // Only the exact texts "0" and "1" are accepted, so "01" and "2" are rejected.
            if (value != "0" && value != "1") return context.BadArgument("form= takes 0 (display) or 1 (request)");
            form = value == "1" ? 1 : 0;
        } else if (!rangeGiven) {
            range = PMString(arg);
            range.SetTranslatable(false);
            rangeGiven = true;
        } else {
            return context.BadArgument("takes one page range and form=0|1");
        }
    }
    DocumentManager* docs = Documents();
    if (!docs) return context.Failed(kNoHost);
    // The diagnostics interface is fetched from the execution-context session, not from any
    // document.
    InterfacePtr<IQLDiagnostics> diagnostics(GetExecutionContextSession(), UseDefaultIID());
    if (!diagnostics) return context.Failed("the plug-in offers no diagnostics interface on the session");
    // The text comes back from the plug-in, using the front document, the chosen form and the
    // range as typed.
    const PMString text = diagnostics->GetPageNumberString(docs->GetFrontDocument(), form, range);
    context.Out().Line(OneLine(text.GetUTF8String()));
    return CommandStatus::kDone;
}

// choose FILE | choose cancel
CommandStatus Choose(CommandContext& context, const CommandArgs& args) {
    // The answer is only queued here and is used by the next chooser the host shows.
    SaveChooserPrompt* chooser = SaveChooserPrompt::Current();
    if (!chooser) return context.Failed("the host has no save-file chooser");
    // The word "cancel" always means cancel; a file named that is given as "./cancel", which
    // becomes an absolute path.
    if (args[0] == "cancel") chooser->QueueAnswer(std::nullopt);
    else if (args[0].empty()) return context.BadArgument("takes a file or cancel");
    else chooser->QueueAnswer(FileArgument(args[0]).GetPath());
    return CommandStatus::kDone;
}

}  // namespace

// Each entry gives a name, synopsis, help text, and the least and most argument counts, then the
// handler. Handlers reading args[0] without a size check need a minimum of 1 here.
void RegisterDocCommands(CommandRegistry& registry) {
    registry.Add({"doc new", "NAME [N] [section=AT,PREFIX,STYLE,START]...",
                  "Make a document of N pages (1 by default) with the sections given; it comes to the front.", 1,
                  Command::kAnyCount, DocNew});
    registry.Add({"doc open", "FILE", "Open a document file; it comes to the front.", 1, 1, DocOpen});
    registry.Add({"doc save", "[FILE]", "Save the front document (to FILE: under that file).", 0, 1, DocSave});
    registry.Add({"doc close", "[NAME]", "Close the document NAME (by default the front one), asking to save changes.",
                  0, 1, DocClose});
    registry.Add({"doc front", "NAME", "Bring the open document NAME to the front.", 1, 1, DocFront});
    registry.Add({"doc list", "", "List the open documents, the front one marked with *.", 0, 0, DocList});
    registry.Add({"doc pagetext", "[RANGE] [form=0|1]",
                  "Print the plug-in's page-list text of the front document's pages (all by default).", 0, 2,
                  DocPageText});
    registry.Add({"choose", "PATH|cancel", "Answer the next save-file or folder chooser with PATH, or cancel it.", 1, 1, Choose});
}
