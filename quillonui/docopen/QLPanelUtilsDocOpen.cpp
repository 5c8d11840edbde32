// Part of QLPanelUtils: its names for the document-open flow, forwarding to
// the classes of this folder that hold it. They are defined here rather than
// in the panel, which lies below this folder.
#include "quillonui/docopen/QLCopyCheck.h"
#include "quillonui/docopen/QLRelink.h"
#include "quillonui/docopen/QLStatusOnOpen.h"
#include "quillonui/panel/QLPanelUtils.h"

void QLPanelUtils::ChangeStatus(const UIDRef& documentRef) { QLStatusOnOpen::ChangeStatus(documentRef); }

void QLPanelUtils::RelinkPaths(const UIDRef& documentRef) { QLRelink::RelinkPaths(documentRef); }

void QLPanelUtils::ValidateMetaData(const UIDRef& documentRef) { QLCopyCheck::ValidateMetaData(documentRef); }

void QLPanelUtils::SplitLinkPath(const PMString& uriText, PMString& folder, PMString& fileName) {
    QLRelink::SplitLinkPath(uriText, folder, fileName);
}
