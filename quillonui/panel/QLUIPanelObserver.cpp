/*
 * Runs the Projects panel: on attach it refreshes the tree and listens to the five buttons, and
 * each press goes to a QLPanelUtils action. The Link button opens the selected project's server
 * page in the default browser, only after IsWebAddress accepts it. Observers keep QLPanelUtils'
 * shared counts of panels made and panel changes, and destroying one drops the cached panel
 * widgets.
 */
#include <string>

#include "host/sdk/AbstractDialogObserver.h"
#include "host/sdk/CAlert.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/ISession.h"
#include "host/sdk/ITreeViewController.h"
#include "host/sdk/ITriStateControlData.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/URLOpener.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/QLPanel/QLPanelNodeID.h"
#include "quillonui/panel/IQLPanelDataModel.h"
#include "store/api/IQLSettings.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/common/QLTextUtils.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/settings/QLWorkspace.h"

namespace {

// True for an http or https address (the scheme in any letter case) without
// control characters: the only addresses the browser is given.
bool IsWebAddress(const std::string& address) {
    const auto startsWith = [&](std::string_view scheme) {
        if (address.size() < scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i) {
            const char c = address[i];
            if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != scheme[i]) return false;
        }
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    // Every byte is checked: C0 controls and DEL by value, and the C1 controls as the lead byte
    // 0xC2 followed by a byte of at most 0x9F.
    for (size_t i = 0; i < address.size(); ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        if (c < 0x20 || c == 0x7F) return false;
        // The C1 controls, U+0080 to U+009F.
        if (c == 0xC2 && i + 1 < address.size() && static_cast<unsigned char>(address[i + 1]) <= 0x9F) return false;
    }
    return true;
}

}  // namespace

// The Projects panel's observer: refreshes the tree when the panel's widgets
// attach and runs the panel's buttons.
class QLUIPanelObserver : public AbstractDialogObserver {
public:
    explicit QLUIPanelObserver(Boss* boss) : AbstractDialogObserver(boss) {
        // Each observer counts itself in panelsMade and marks a panel change; the destructor
        // undoes only the count.
        ++QLPanelUtils::panelsMade;
        ++QLPanelUtils::panelChanges;
    }
    ~QLUIPanelObserver() override {
        --QLPanelUtils::panelsMade;
        QLPanelUtils::ForgetPanelWidgets();
    }

    void AutoAttach() override;
    void AutoDetach() override;
    void Update(const ClassID& theChange, ISubject* theSubject, const PMIID& protocol, void* changedBy) override;
    // The Link button: shows the selected project's page of the Quillon
    // server in the default web browser.
    void OpenProject();

private:
    static constexpr WidgetID kButtons[] = {kQLUILinkButtonWidgetID, kQLUIUploadButtonWidgetID,
                                            kQLUIRefreshButtonWidgetID, kQLUIGroupOverviewButtonWidgetID,
                                            kQLUIGenerateLogButtonWidgetID};
};

QLUI_DEFINE_FACTORY(QLUIPanelObserver, kQLUIPanelObserverImpl);

void QLUIPanelObserver::AutoAttach() {
    QLPanelUtils::RefreshPanel();
    AbstractDialogObserver::AutoAttach();
    // Each button's tri-state data is observed; AutoDetach walks the same kButtons list, so a
    // button added there is attached and detached together.
    for (const WidgetID& button : kButtons) AttachToWidget(button, ITriStateControlData::kDefaultIID);
}

void QLUIPanelObserver::AutoDetach() {
    AbstractDialogObserver::AutoDetach();
    for (const WidgetID& button : kButtons) DetachFromWidget(button, ITriStateControlData::kDefaultIID);
}

void QLUIPanelObserver::Update(const ClassID& theChange, ISubject* theSubject, const PMIID& protocol, void*) {
    // Only a button turning on is acted on; other protocols and state changes are ignored.
    if (!(protocol == ITriStateControlData::kDefaultIID) || !(theChange == kTrueStateMessage)) return;
    const WidgetID widget = GetSubjectWidgetID(theSubject);
    if (widget == kQLUILinkButtonWidgetID) {
        OpenProject();
    } else if (widget == kQLUIUploadButtonWidgetID) {
        QLPanelUtils::HandleUploadButton();
    } else if (widget == kQLUIRefreshButtonWidgetID) {
        // The Refresh button sets the global force flag before refreshing, which the refresh on
        // attach does not.
        g_ForceRefresh = kTrue;
        QLPanelUtils::RefreshPanel();
    } else if (widget == kQLUIGroupOverviewButtonWidgetID) {
        QLPanelUtils::ShowGroupOverviewPanel();
        QLPanelUtils::AddGroupOverviewEventListeners();
        // The address must be stored before it is dispatched, since DispatchGroupOverviewAddress
        // sends groupOverviewURL; -1 goes in as the group's server ID.
        QLPanelUtils::SetGroupOverviewAddress(-1);
        QLPanelUtils::DispatchGroupOverviewAddress();
    } else if (widget == kQLUIGenerateLogButtonWidgetID) {
        QLPanelUtils::CreateDebugLog();
    }
}

void QLUIPanelObserver::OpenProject() {
    InterfacePtr<IControlView> tree(QLPanelUtils::GetWidgetOnPanel(kQLUIPanelWidgetID, kQLUIPanelTreeViewWidgetID));
    InterfacePtr<ITreeViewController> controller(tree, UseDefaultIID());
    InterfacePtr<IQLPanelDataModel> model(tree, UseDefaultIID());
    if (!controller || !model) return;
    std::vector<NodeID> selected;
    controller->GetSelectedItems(selected);
    // Only the first selected item counts, and only when it is one of the panel's node IDs, whose
    // node number indexes the model; a group record opens nothing.
    if (selected.empty() || !selected.front() || !(selected.front()->GetNodeType() == kQLUINodeIDNodeType)) return;
    const QLPanelNodeData* record =
        model->GetNode(static_cast<const QLPanelNodeID*>(selected.front().get())->GetNodeNumber());
    if (!record || !record->IsProject()) return;

    InterfacePtr<IQLSettings> settings = QLWorkspace::QuerySettings();
    if (!settings) return;
    const PMString serverURL = settings->GetServerURL();
    if (serverURL.IsEmpty()) return;

    // The address goes to the platform's opener as one piece, never through
    // a shell.
    PMString address(serverURL);
    address.SetTranslatable(false);
    address.Append("/?projectid=");
    // The project's server XML ID, not the tree's node number, goes into the query, as
    // "/?projectid=42" after the server address.
    address.Append(std::string_view(std::to_string(record->GetProjectXMLID())));
    // Only a web address reaches the browser: another scheme (file:,
    // javascript:) or a control character in the server address opens
    // nothing.
    if (!IsWebAddress(address.GetUTF8String())) {
        CAlert::WarningAlert(QLTextUtils::Literal(
            "The project's page was not opened: the server address is not an http or https address."));
        return;
    }
    URLOpener::OpenInDefaultBrowser(address);
}
