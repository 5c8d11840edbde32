#include "host/sdk/ActiveSelectionObserver.h"
#include "host/sdk/IDocumentList.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"
#include "store/api/IQLDocumentData.h"

// Follows the front document: when it is linked to a project, the Projects
// tree selects and reveals that project. Attached by the tree view's
// observer.
class QLUIPanelTVSelectionObserver : public ActiveSelectionObserver {
public:
    explicit QLUIPanelTVSelectionObserver(Boss* boss)
        : ActiveSelectionObserver(boss, IID_IQLUIPANELTVSELECTIONOBSERVER) {}

protected:
    void HandleSelectionChanged(const ISelectionMessage* message) override;
    void HandleSelectionAttributeChanged(const ISelectionMessage*) override {}
};

QLUI_DEFINE_FACTORY(QLUIPanelTVSelectionObserver, kQLUIPanelTVSelectionObserverImpl);

void QLUIPanelTVSelectionObserver::HandleSelectionChanged(const ISelectionMessage*) {
    InterfacePtr<IDocumentList> documents(GetExecutionContextSession(), UseDefaultIID());
    const UIDRef front = documents ? documents->GetFrontDocument() : UIDRef::gNull;
    if (!front.IsValid()) return;
    InterfacePtr<IQLDocumentData> data(front, UseDefaultIID());
    if (!data || data->GetProjectID() == -1) return;
    QLPanelUtils::ScrollToProject(data->GetProjectID());
}
