#pragma once
// What the user is working on: the document in front. The host hands it to
// dialog controllers and action components. Implemented by the host
// (UIServices::QueryActiveContext). Main thread only.
#include "host/sdk/IPMUnknown.h"

class IDocument;

class IActiveContext : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kHostIID(324);

    // The document in front, or null when none is open. Not owned; valid
    // until the document closes.
    virtual IDocument* GetContextDocument() const = 0;
};
