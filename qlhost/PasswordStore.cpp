/*
 * Reaches the store through the running session's workspace and returns the store's own
 * description, or an empty string when no store is obtained.
 */
#include "qlhost/PasswordStore.h"

#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "store/IQLWorkspaceStore.h"

std::string DescribePasswordStore() {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IWorkspace> workspace(session ? session->QueryWorkspace() : nullptr);
    InterfacePtr<IQLWorkspaceStore> store(workspace, UseDefaultIID());
    return store ? store->DescribePasswordStore() : std::string();
}
