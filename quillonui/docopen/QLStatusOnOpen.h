#pragma once
// The status question on opening: when the settings ask for it, a linked
// document's opening proposes to set the status of all its pages to the
// configured status, and asks the server to on OK. The document responder
// runs it after the copy check.
#include "host/sdk/UIDRef.h"

class QLStatusOnOpen {
public:
    QLStatusOnOpen() = delete;

    // Proposes to set the status of all pages of an opened linked document to
    // the configured status, and asks the server to on OK.
    static void ChangeStatus(const UIDRef& documentRef);
};
