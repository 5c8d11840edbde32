/*
 * Relinks a document's placed files whose folder matches an old folder among the relink pairs read
 * from the projects file, pointing each at the paired new folder with the same file name.
 * RelinkPaths lists the file-scheme link resources, shows a progress bar, and splits each
 * resource's URL into folder and name with SplitLinkPath. Unless automatic relink is on, the user
 * is asked once, before the first relink; answering No stops the whole run.
 */
#include "quillonui/docopen/QLRelink.h"

#include <string>

#include "host/sdk/CAlert.h"
#include "host/sdk/FileUtils.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/ILinkManager.h"
#include "host/sdk/ILinkResource.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/LinkFacade.h"
#include "host/sdk/LinkResourceQuery.h"
#include "host/sdk/RangeProgressBar.h"
#include "host/sdk/URIUtils.h"
#include "quillonui/common/QLPathUtils.h"
#include "quillonui/common/QLTextUtils.h"
#include "quillonui/settings/QLWorkspace.h"
#include "quillonui/xml/QLProjectsFileReader.h"
#include "quillonui/xml/QLRelinkPaths.h"
#include "store/api/IQLSettings.h"

namespace {

PMString Key(const char* key) { return PMString(key); }

// The scheme name "file" and its colon, taken off the front of a file URI's text.
constexpr int32 kFileSchemeLength = 5;

}  // namespace

void QLRelink::SplitLinkPath(const PMString& uriText, PMString& folder, PMString& fileName) {
    const std::string& text = uriText.GetUTF8String();
    // Drops the five characters of "file:"; e.g. "file:/Jobs/a.indd" gives folder "/Jobs/",
    // keeping its slash, and name "a.indd". Text of five characters or fewer leaves both empty.
    const std::string path = text.size() > static_cast<size_t>(kFileSchemeLength) ? text.substr(kFileSchemeLength) : "";
    const size_t slash = path.rfind('/');
    folder = PMString(slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
    fileName = PMString(slash == std::string::npos ? path : path.substr(slash + 1));
    folder.SetTranslatable(false);
    fileName.SetTranslatable(false);
}

void QLRelink::RelinkPaths(const UIDRef& documentRef) {
    InterfacePtr<IQLSettings> settings = QLWorkspace::QuerySettings();
    if (!settings) return;
    // This is cleared after the first Yes, so later matches relink without asking again.
    bool asking = settings->GetAutomaticRelink() != kTrue;

    if (!documentRef.GetDataBase()) return;
    InterfacePtr<IDocument> document(documentRef, UseDefaultIID());
    InterfacePtr<ILinkManager> links(documentRef, UseDefaultIID());
    if (!document || !links) return;

    LinkResourceQuery query;
    query.SetScheme(PMString("file"));
    UIDList resources(links->GetDataBase());
    links->QueryResourceUIDs(query, resources);
    const int32 count = resources.Length();
    // The relink pairs are read only when there is a placed file to relink.
    if (count == 0) return;

    QLRelinkPaths pairs;
    QLProjectsFileReader::GetRelinkPaths(pairs);
    if (pairs.empty()) return;

    RangeProgressBar progress(QLTextUtils::Literal("Automatic Relink"), 0, count);
    progress.SetPosition(0);
    // Bar positions run from 1 to count while resources are indexed from 0, so the bar is full at
    // the last resource.
    for (int32 i = 1; i <= count; ++i) {
        progress.SetPosition(i);
        progress.SetTaskText(Key("0x6c2d1kQLUIRelinkProgressText"));

        const UIDRef resourceRef = resources.GetRef(i - 1);
        InterfacePtr<ILinkResource> resource(resourceRef, UseDefaultIID());
        // A resource that cannot be read ends the whole loop, so later resources are not relinked.
        if (!resource) break;

        PMString folder, fileName;
        SplitLinkPath(FileUtils::URLToPMString(PMString(resource->GetURI().GetURI())), folder, fileName);

        for (const auto& [oldFolder, newFolder] : pairs) {
            // Folders must match exactly, including the trailing slash that SplitLinkPath keeps;
            // the first matching pair decides.
            if (!(oldFolder == folder)) continue;
            if (asking) {
                const int16 answer =
                    CAlert::ModalAlert(Key("0x6c2d1kQLUIRelinkPopupText"), QLTextUtils::Literal("Yes"),
                                       QLTextUtils::Literal("No"), QLTextUtils::Literal(""), 2, CAlert::eQuestionIcon);
                if (answer != 1) return;  // the bar closes as it goes
                asking = false;
            }
            PMString newPath(newFolder);
            newPath.Append(fileName);
            std::string nativePath;
            QLPathUtils::GetAsMacPath(newPath.c_str(), &nativePath);
            const IDFile newFile(nativePath);
            URI uri;
            if (!URIUtils::IDFileToURI(newFile, uri)) break;
            if (LinkFacade::RelinkResource(resourceRef, uri) != kSuccess) break;
            // Only a successful relink marks the document modified; if the URI or the relink
            // fails, the code moves on to the next resource.
            document->SetModified(kTrue);
            UIDList users(links->GetDataBase());
            // Collects the links that use this resource so they can be updated to the new file.
            links->QueryLinksByResourceUID(resourceRef.GetUID(), users);
            LinkFacade::UpdateLinks(users);  // its outcome is not reported
            break;
        }
    }
}
