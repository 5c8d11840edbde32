/*
 * Keeps one kLayoutWidgetBoss object per open document in a map that holds a reference to each.
 * Every query first prunes the views of closed documents, then creates the document's view on
 * first demand and hands out a new reference.
 */
#include "host/app/LayoutViews.h"

#include "host/app/DocumentManager.h"
#include "host/app/LayoutEventHandler.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/LayoutViewIDs.h"
#include "host/sdk/ObjectModel.h"

LayoutViews::~LayoutViews() { Clear(); }

void LayoutViews::RegisterClasses() {
    auto& om = ObjectModel::Instance();
    om.RegisterFactory(MakeFactory<LayoutEventHandler>(kLayoutEventHandlerImpl, "kLayoutEventHandlerImpl"));
    // The host's LayoutEventHandler becomes the default IEventHandler of every layout view boss.
    om.AddInterface(kLayoutWidgetBoss, IEventHandler::kDefaultIID, kLayoutEventHandlerImpl);
}

void LayoutViews::Prune() {
    for (auto it = views_.begin(); it != views_.end();) {
        if (documents_.IsOpen(it->first)) {
            ++it;
            continue;
        }
        // The map's own reference goes before the entry is erased.
        it->second->Release();
        it = views_.erase(it);
    }
}

IPMUnknown* LayoutViews::QueryView(const UIDRef& doc) {
    // Pruning on each query releases the views of closed documents without any notice from the
    // document manager.
    Prune();
    if (!documents_.IsOpen(doc)) return nullptr;
    auto it = views_.find(doc);
    if (it == views_.end()) {
        IEventHandler* handler = ObjectModel::Instance().CreateObject<IEventHandler>(kLayoutWidgetBoss);
        if (!handler) return nullptr;
        it = views_.emplace(doc, handler).first;
    }
    // The caller gets its own reference, while the map keeps the one it holds.
    it->second->AddRef();
    return it->second;
}

IEventHandler* LayoutViews::QueryEventHandler(const UIDRef& doc) {
    InterfacePtr<IPMUnknown> view(QueryView(doc));
    if (!view) return nullptr;
    InterfacePtr<IEventHandler> handler(view, UseDefaultIID());
    // forget passes the InterfacePtr's reference to the caller, while view's reference is released
    // on return.
    return handler.forget();
}

void LayoutViews::Clear() {
    for (auto& [doc, view] : views_) view->Release();
    views_.clear();
}
