/*
 * Builds and shows the parser's error alerts. handleError marks an error as seen and passes its
 * position and message to ShowError, which the streaming scanner also calls for its own errors.
 */
#include "quillonui/xml/QLDOMErrorHandler.h"

#include <xercesc/dom/DOMError.hpp>
#include <xercesc/dom/DOMLocator.hpp>

#include "host/sdk/CAlert.h"
#include "host/sdk/PMString.h"
#include "quillonui/common/XMLStringUtils.h"

bool QLDOMErrorHandler::handleError(const xercesc::DOMError& error) {
    errorSeen_ = true;
    const xercesc::DOMLocator* where = error.getLocation();
    ShowError(where ? static_cast<int64>(where->getLineNumber()) : 0,
              where ? static_cast<int64>(where->getColumnNumber()) : 0, error.getMessage());
    // Answering true tells the parser to go on after the error.
    return true;
}

void QLDOMErrorHandler::ShowError(int64 line, int64 column, const XMLCh* text) {
    PMString message("Line No = ");
    message.AppendNumber(line);
    message.Append(" Col No = ");
    message.AppendNumber(column);
    message.Append(" Error Msg = ");
    message.Append(XMLStringUtils::ToPMString(text));
    message.SetTranslatable(false);
    CAlert::InformationAlert(message);
}
