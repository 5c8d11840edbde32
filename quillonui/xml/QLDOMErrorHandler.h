#pragma once
// The XML parser's error handler for the plug-in's documents: shows every
// reported error, warnings included, in its own information alert and
// remembers that one was seen. Parsing goes on after each error.
#include <xercesc/dom/DOMErrorHandler.hpp>

#include "host/sdk/HostTypes.h"

class QLDOMErrorHandler : public xercesc::DOMErrorHandler {
public:
    QLDOMErrorHandler() = default;

    // "Line No = <line> Col No = <column> Error Msg = <message>", the message
    // in the platform encoding, shown untranslated. Answers true.
    bool handleError(const xercesc::DOMError& error) override;

    // Shows one error in that form (also for the streaming parser's errors).
    static void ShowError(int64 line, int64 column, const XMLCh* text);

    bool SawErrors() const { return errorSeen_; }
    // Called at the start of each parse.
    void ResetErrors() { errorSeen_ = false; }

private:
    bool errorSeen_ = false;
};
