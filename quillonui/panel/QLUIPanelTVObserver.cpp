#include "host/sdk/CObserver.h"
#include "host/sdk/ISubject.h"
#include "host/sdk/ITreeViewController.h"
#include "host/sdk/InterfacePtr.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"

// The Projects tree view's observer: the panel's buttons follow the tree's
// selection. Attaching it also attaches the tree view's active-selection
// observer, so the tree follows the front document while the panel shows.
class QLUIPanelTVObserver : public CObserver {
public:
    explicit QLUIPanelTVObserver(Boss* boss) : CObserver(boss) {}

    void AutoAttach() override;
    void AutoDetach() override;
    void Update(const ClassID& theChange, ISubject* theSubject, const PMIID& protocol, void* changedBy) override;
};

QLUI_DEFINE_FACTORY(QLUIPanelTVObserver, kQLUIPanelTVObserverImpl);

void QLUIPanelTVObserver::AutoAttach() {
    InterfacePtr<ISubject> subject(This(), UseDefaultIID());
    if (subject && !subject->IsAttached(this, ITreeViewController::kDefaultIID))
        subject->AttachObserver(this, ITreeViewController::kDefaultIID);
    InterfacePtr<IObserver> selection(This(), IID_IQLUIPANELTVSELECTIONOBSERVER);
    if (selection) selection->AutoAttach();
}

void QLUIPanelTVObserver::AutoDetach() {
    InterfacePtr<ISubject> subject(This(), UseDefaultIID());
    if (subject && subject->IsAttached(this, ITreeViewController::kDefaultIID))
        subject->DetachObserver(this, ITreeViewController::kDefaultIID);
    InterfacePtr<IObserver> selection(This(), IID_IQLUIPANELTVSELECTIONOBSERVER);
    if (selection) selection->AutoDetach();
}

void QLUIPanelTVObserver::Update(const ClassID& theChange, ISubject*, const PMIID&, void*) {
    if (theChange == kTreeSelectionChangedMessage) QLPanelUtils::UpdateQLPanelBtnStates();
}
