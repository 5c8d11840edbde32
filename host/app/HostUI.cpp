/*
 * Builds the user interface boss after registering the widget classes, installs it for plug-ins,
 * and listens to document signals. When the front document differs from the one last seen, it
 * broadcasts an active-selection change through the boss's subject. Teardown stops listening
 * first, then closes dialogs, drops panels, detaches menus and releases action components before
 * the boss goes.
 */
#include "host/app/HostUI.h"

#include <atomic>

#include "host/app/ActionManager.h"
#include "host/app/DialogMgr.h"
#include "host/app/HostUIClasses.h"
#include "host/app/MenuManager.h"
#include "host/app/PanelMgr.h"
#include "host/app/SelectionMessage.h"
#include "host/sdk/ActiveSelectionObserver.h"
#include "host/sdk/DocumentSignals.h"
#include "host/sdk/IActiveContext.h"
#include "host/sdk/IDocumentList.h"
#include "host/sdk/ISession.h"
#include "host/sdk/ISubject.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/UIServices.h"
#include "host/sdk/WidgetClassIDs.h"

namespace {

std::atomic<HostUI*> gHostUI{nullptr};

UIDRef FrontDocument() {
    InterfacePtr<IDocumentList> documents(GetExecutionContextSession(), UseDefaultIID());
    return documents ? documents->GetFrontDocument() : UIDRef::gNull;
}

}  // namespace

HostUI* HostUI::Instance() { return gHostUI.load(); }

HostUI::HostUI() {
    HostUIClasses::Register();
    DialogMgr::RegisterHostResources();
    ui_ = ObjectModel::Instance().CreateObject(kAppUIBoss, IPanelMgr::kDefaultIID);
    UIServices::Install(ui_);
    // A snapshot, so the first signal broadcasts only on a real change.
    front_ = FrontDocument();
    DocumentSignals::AddResponder(this);
    gHostUI.store(this);
}

HostUI::~HostUI() {
    // Unpublished and unsubscribed first, so no signal reaches an object being torn down.
    gHostUI.store(nullptr);
    DocumentSignals::RemoveResponder(this);
    // Dialogs and panels go while their plug-in code and the services they
    // call are still there.
    InterfacePtr<IDialogMgr> dialogs(ui_, UseDefaultIID());
    // Only the host's own manager implementations are cleaned up; any other is skipped by the
    // dynamic_cast.
    if (auto* d = dynamic_cast<DialogMgr*>(dialogs.get())) d->CloseAll();
    InterfacePtr<IPanelMgr> panels(ui_, UseDefaultIID());
    if (auto* p = dynamic_cast<PanelMgr*>(panels.get())) p->DropAll();
    InterfacePtr<IMenuManager> menus(ui_, UseDefaultIID());
    if (auto* m = dynamic_cast<MenuManager*>(menus.get())) {
        m->ForgetLastMenu();
        m->SetSink(nullptr);
    }
    InterfacePtr<IActionManager> actions(ui_, UseDefaultIID());
    if (auto* a = dynamic_cast<ActionManager*>(actions.get())) a->ReleaseComponents();
    // Interface references drop before the boss's own reference is released.
    dialogs.reset();
    panels.reset();
    menus.reset();
    actions.reset();
    UIServices::Install(nullptr);
    ui_->Release();
}

IMenuSink* HostUI::SetMenuSink(IMenuSink* sink) {
    InterfacePtr<IMenuManager> menus(ui_, UseDefaultIID());
    auto* m = dynamic_cast<MenuManager*>(menus.get());
    // Null when the menu manager is not the host's.
    return m ? m->SetSink(sink) : nullptr;
}

void HostUI::NotifySelectionChanged() {
    // front_ is refreshed before the broadcast, so the message and later comparisons use the new
    // front document.
    front_ = FrontDocument();
    InterfacePtr<ISubject> subject(ui_, UseDefaultIID());
    if (!subject) return;
    SelectionMessage message(front_);
    subject->Change(kActiveSelectionChangedMessage, IActiveContext::kDefaultIID, &message);
}

void HostUI::Respond(DocumentSignal signal, const UIDRef&) {
    switch (signal) {
        case DocumentSignal::kAfterNewDoc:
        case DocumentSignal::kAfterOpenDoc:
        case DocumentSignal::kAfterCloseDoc:
        case DocumentSignal::kFrontDocChanged:
            // An unchanged front document broadcasts nothing, and other signals are ignored.
            if (!(FrontDocument() == front_)) NotifySelectionChanged();
            break;
        default:
            break;
    }
}
