#pragma once
// The host's IActiveContext (kActiveContextImpl): the session's active
// document (IDocumentList on the session).
#include "host/sdk/IActiveContext.h"
#include "host/sdk/ObjectModel.h"

class ActiveContext : public CPMUnknown<IActiveContext> {
public:
    explicit ActiveContext(Boss* boss) : CPMUnknown<IActiveContext>(boss) {}

    IDocument* GetContextDocument() const override;
};
