/*
 * Forwards the list to the sibling IQLWorkspaceStore; each change passes the whole list, with the
 * current settings, to Update. Without a store, GetPaths returns an empty list and changes are
 * dropped.
 */
#include "store/QLWorkspacePathList.h"

#include "store/IQLWorkspaceStore.h"

K2Vector<QLDocumentPathEntry> QLWorkspacePathList::GetPaths() const {
    const auto* store = Sibling<IQLWorkspaceStore>();
    return store ? store->GetPaths() : K2Vector<QLDocumentPathEntry>();
}

void QLWorkspacePathList::SetPaths(const K2Vector<QLDocumentPathEntry>& paths) {
    if (auto* store = Sibling<IQLWorkspaceStore>()) store->Update(store->GetSettings(), paths);
}

void QLWorkspacePathList::AddPath(const QLDocumentPathEntry& entry) {
    if (auto* store = Sibling<IQLWorkspaceStore>()) {
        K2Vector<QLDocumentPathEntry> paths = store->GetPaths();
        paths.push_back(entry);
        store->Update(store->GetSettings(), paths);
    }
}
