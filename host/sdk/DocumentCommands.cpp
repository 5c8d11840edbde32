/*
 * Each document command fetches the session's IDocFileHandler, runs the matching operation on it,
 * and records the result as the global error code.
 */
#include "host/sdk/DocumentCommands.h"

#include "host/sdk/ErrorUtils.h"
#include "host/sdk/IDocFileHandler.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"

namespace {

template <class Operation>
ErrorCode Run(Operation op) {
    InterfacePtr<IDocFileHandler> handler(GetExecutionContextSession(), UseDefaultIID());
    // Without a session or handler the result is kFailure, and it is recorded all the same.
    const ErrorCode result = handler ? op(*handler) : kFailure;
    ErrorUtils::PMSetGlobalErrorCode(result);
    return result;
}

}  // namespace

namespace DocumentCommands {

ErrorCode Save(const UIDRef& doc, int32 uiFlags) {
    // The lambdas capture by reference, which holds because Run calls them before it returns.
    return Run([&](IDocFileHandler& h) { return h.Save(doc, uiFlags); });
}

ErrorCode SaveAs(const UIDRef& doc, const IDFile& file, int32 uiFlags) {
    return Run([&](IDocFileHandler& h) { return h.SaveAs(doc, file, uiFlags); });
}

ErrorCode Open(const IDFile& file, int32 uiFlags, UIDRef* opened) {
    return Run([&](IDocFileHandler& h) { return h.Open(file, uiFlags, opened); });
}

}  // namespace DocumentCommands
