/*
 * Immutable message that carries the document UIDRef given at construction and answers it from
 * GetDocument.
 */
#pragma once
// The host's ISelectionMessage.
#include "host/sdk/ISelectionMessage.h"

class SelectionMessage final : public ISelectionMessage {
public:
    explicit SelectionMessage(const UIDRef& document) : document_(document) {}
    UIDRef GetDocument() const override { return document_; }

private:
    UIDRef document_;
};
