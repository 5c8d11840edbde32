#include "quillonui/xml/QLDOMErrorHandler.h"

#include <xercesc/dom/DOMError.hpp>
#include <xercesc/dom/DOMLocator.hpp>

#include "host/sdk/CAlert.h"
#include "host/sdk/PMString.h"
#include "quillonui/common/XMLStringUtils.h"

bool QLDOMErrorHandler::handleError(const xercesc::DOMError& error) {
    errorSeen_ = true;
    const xercesc::DOMLocator* where = error.getLocation();
    PMString message("Line No = ");
    message.AppendNumber(where ? static_cast<int64>(where->getLineNumber()) : 0);
    message.Append(" Col No = ");
    message.AppendNumber(where ? static_cast<int64>(where->getColumnNumber()) : 0);
    message.Append(" Error Msg = ");
    message.Append(XMLStringUtils::ToPMString(error.getMessage()));
    message.SetTranslatable(false);
    CAlert::InformationAlert(message);
    return true;
}
