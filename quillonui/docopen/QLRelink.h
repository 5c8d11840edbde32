#pragma once
// The automatic relink of an opening document's placed files to the folders
// the server prescribes (the relink paths of the cached projects document).
// The document responder runs it while a document opens.
#include "host/sdk/PMString.h"
#include "host/sdk/UIDRef.h"

class QLRelink {
public:
    QLRelink() = delete;

    // Relinks the document's placed files whose folder the server moved:
    // each file-scheme link whose folder equals an old folder exactly goes to
    // the same file name in the first matching pair's new folder. Unless the
    // settings relink automatically, the user is asked once, at the first
    // match; "No" ends the relink and keeps what was relinked before.
    static void RelinkPaths(const UIDRef& documentRef);
    // Splits a file URI's text (FileUtils::URLToPMString) after the scheme
    // and its colon at the last "/": the folder with its "/", the file name.
    static void SplitLinkPath(const PMString& uriText, PMString& folder, PMString& fileName);
};
