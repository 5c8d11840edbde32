#pragma once
// The layout views of the open documents: one object of kLayoutWidgetBoss per
// document, made when the document's view is first asked for and let go when
// the document is no longer open. Input in a view goes to the boss's
// IEventHandler. Main thread only.
#include <map>

#include "host/sdk/IEventHandler.h"
#include "host/sdk/UIDRef.h"

class DocumentManager;

class LayoutViews {
public:
    explicit LayoutViews(DocumentManager& documents) : documents_(documents) {}
    ~LayoutViews();
    LayoutViews(const LayoutViews&) = delete;
    LayoutViews& operator=(const LayoutViews&) = delete;

    // The event handler of the open document's layout view (a new reference),
    // or null when the document is not open or the view has no handler.
    IEventHandler* QueryEventHandler(const UIDRef& doc);
    // The view's boss object (a new reference), or null.
    IPMUnknown* QueryView(const UIDRef& doc);
    // Lets go of every view.
    void Clear();

    // Registers the host's layout view class and its event handler.
    static void RegisterClasses();

private:
    // Lets go of the views of documents that have closed.
    void Prune();

    DocumentManager& documents_;
    std::map<UIDRef, IPMUnknown*> views_;  // owned references
};
