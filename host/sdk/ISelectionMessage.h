#pragma once
// What the host tells ActiveSelectionObserver about a change of the active
// selection: the document in front after the change.
#include "host/sdk/UIDRef.h"

class ISelectionMessage {
public:
    virtual ~ISelectionMessage() = default;
    // The front document after the change; UIDRef::gNull when none is open.
    virtual UIDRef GetDocument() const = 0;
};
