#pragma once
// The stand-in host's user interface: installs the widget classes, makes the
// user interface boss (panel, dialog, menu and action managers, the active
// context and the selection subject) and offers it to plug-ins through
// UIServices. One per process, made after HostApplication (whose session and
// documents it reads) and destroyed before it (it lets go of panels and
// action components, which may be plug-in code). It draws nothing; the host
// program drives it through UIDriver and sees its menus through a sink.
//
// Changes of the front document (from the document signals) are broadcast
// to the active selection's observers (ActiveSelectionObserver).
#include "host/app/IMenuSink.h"
#include "host/sdk/IDocumentResponder.h"
#include "host/sdk/IPMUnknown.h"
#include "host/sdk/UIDRef.h"

class HostUI final : private IDocumentResponder {
public:
    HostUI();
    ~HostUI() override;
    HostUI(const HostUI&) = delete;
    HostUI& operator=(const HostUI&) = delete;

    // The live one, or null.
    static HostUI* Instance();

    // Installs the sink (not owned) that shows menus; null removes it.
    // Answers the previous one.
    IMenuSink* SetMenuSink(IMenuSink* sink);
    // Tells the active selection's observers that the front document changed
    // (the document signals do this by themselves).
    void NotifySelectionChanged();

private:
    void Respond(DocumentSignal signal, const UIDRef& doc) override;

    IPMUnknown* ui_ = nullptr;  // the user interface boss, one reference
    UIDRef front_;
};
