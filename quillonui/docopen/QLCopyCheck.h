#pragma once
// The check for a copied document, run by the document responder after a
// document has opened (before the status question): a linked document whose
// file name is not the one recorded at its last send is taken for a copy.
#include "host/sdk/UIDRef.h"

class QLCopyCheck {
public:
    QLCopyCheck() = delete;

    // Unlinks a linked document whose file name differs from the one recorded
    // at its last send (a copy), telling the user. A document without a
    // recorded name or without a file of its own is left alone.
    static void ValidateMetaData(const UIDRef& documentRef);
};
