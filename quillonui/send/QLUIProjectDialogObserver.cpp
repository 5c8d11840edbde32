#include "host/sdk/CDialogObserver.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/common/QLUIFactoryList.h"

// The project choice dialog's observer: the host's OK and Cancel handling;
// the dialog's behaviour is its controller's.
class QLUIProjectDialogObserver : public CDialogObserver {
public:
    explicit QLUIProjectDialogObserver(Boss* boss) : CDialogObserver(boss) {}

    void AutoAttach() override { CDialogObserver::AutoAttach(); }
    void AutoDetach() override { CDialogObserver::AutoDetach(); }
    void Update(const ClassID& theChange, ISubject* theSubject, const PMIID& protocol, void* changedBy) override {
        CDialogObserver::Update(theChange, theSubject, protocol, changedBy);
    }
};

QLUI_DEFINE_FACTORY(QLUIProjectDialogObserver, kQLUIProjectDialogObserverImpl);
