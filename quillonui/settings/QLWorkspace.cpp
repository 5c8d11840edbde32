/*
 * Finds the current session's workspace and its settings interface; null passes through when there
 * is no session.
 */
#include "quillonui/settings/QLWorkspace.h"

InterfacePtr<IWorkspace> QLWorkspace::Query() {
    ISession* session = GetExecutionContextSession();
    return InterfacePtr<IWorkspace>(session ? session->QueryWorkspace() : nullptr);
}

InterfacePtr<IQLSettings> QLWorkspace::QuerySettings() { return InterfacePtr<IQLSettings>(Query(), UseDefaultIID()); }
