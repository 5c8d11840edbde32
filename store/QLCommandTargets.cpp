/*
 * Turns a command's item list into the refs it changes, in list order; only Workspaces stands the
 * session's workspace in for an empty list.
 */
#include "store/QLCommandTargets.h"

#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"

namespace QLCommandTargets {

K2Vector<UIDRef> Items(const UIDList& items) {
    K2Vector<UIDRef> refs;
    for (int32 i = 0; i < items.Length(); ++i) refs.push_back(items.GetRef(i));
    return refs;
}

K2Vector<UIDRef> Workspaces(const UIDList& items) {
    if (!items.IsEmpty()) return Items(items);
    K2Vector<UIDRef> refs;
    // With no session or no workspace the result stays empty, and every command that calls this
    // answers that with kFailure.
    if (ISession* session = GetExecutionContextSession()) {
        InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
        if (workspace) refs.push_back(GetUIDRef(workspace));
    }
    return refs;
}

}  // namespace QLCommandTargets
