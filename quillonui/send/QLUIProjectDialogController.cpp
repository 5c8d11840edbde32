/*
 * Shows the project choice with the front document's project named on the previous-project button,
 * and turns the user's choice into the next step. InitializeDialogFields writes that label and
 * selects the new-project button; ValidateDialogFields accepts the dialog once either button is
 * selected; ApplyDialogFields then opens the new-project dialog, or scrolls the panel to the
 * document's stored project and opens the upload dialog. Each step looks up the front document
 * again rather than keeping it.
 */
#include "host/sdk/CDialogController.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IDocumentList.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/StandardWidgetIDs.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "store/api/IQLDocumentData.h"

// The project choice dialog, opened by the Upload button with a group
// selected while the front document is linked to a listed project: upload
// to that project, or create a new one.
class QLUIProjectDialogController : public CDialogController {
public:
    explicit QLUIProjectDialogController(Boss* boss) : CDialogController(boss) {}

    void InitializeDialogFields(IActiveContext* context) override;
    WidgetID ValidateDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;
};

QLUI_DEFINE_FACTORY(QLUIProjectDialogController, kQLUIProjectDialogControllerImpl);

namespace {

// Falls back to UIDRef::gNull when the session has no document list, so every caller tests the
// result before using it.
InterfacePtr<IDocument> FrontDocument() {
    InterfacePtr<IDocumentList> documents(GetExecutionContextSession(), UseDefaultIID());
    return InterfacePtr<IDocument>(documents ? documents->GetFrontDocument() : UIDRef::gNull, UseDefaultIID());
}

}  // namespace

void QLUIProjectDialogController::InitializeDialogFields(IActiveContext* context) {
    CDialogController::InitializeDialogFields(context);
    InterfacePtr<IDocument> document = FrontDocument();
    // Without a front document the dialog keeps the resource's generic label and default
    // selection.
    if (!document) return;
    // For a project named Brochure the button reads: Upload to previously used project "Brochure".
    // The text is marked untranslatable because it carries a project name.
    PMString label("Upload to previously used project \"");
    label.SetTranslatable(false);
    label.Append(QLPanelUtils::GetProjectNameFromDocument(document));
    label.Append("\"");
    SetTextControlData(kQLUIPreviousProjectRadioWidgetID, label);
    // Starts with the new-project button on and the previous-project button off, whatever was
    // chosen last time.
    SetTriStateControlData(kQLUIPreviousProjectRadioWidgetID, kFalse, nullptr, kTrue, kTrue);
    SetTriStateControlData(kQLUINewProjectRadioWidgetID, kTrue, nullptr, kTrue, kTrue);
}

WidgetID QLUIProjectDialogController::ValidateDialogFields(IActiveContext*) {
    // kDefaultWidgetId accepts the dialog; otherwise the new-project button's ID is returned as
    // the widget at fault.
    if (GetTriStateControlData(kQLUINewProjectRadioWidgetID) == ITriStateControlData::kSelected ||
        GetTriStateControlData(kQLUIPreviousProjectRadioWidgetID) == ITriStateControlData::kSelected)
        return kDefaultWidgetId;
    return kQLUINewProjectRadioWidgetID;
}

void QLUIProjectDialogController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    // A new project wins when it is selected; the previous-project branch is not reached.
    if (GetTriStateControlData(kQLUINewProjectRadioWidgetID) == ITriStateControlData::kSelected) {
        QLPanelUtils::ShowNewProjectDialog();
        return;
    }
    if (GetTriStateControlData(kQLUIPreviousProjectRadioWidgetID) != ITriStateControlData::kSelected) return;
    InterfacePtr<IDocument> document = FrontDocument();
    InterfacePtr<IQLDocumentData> data(document, UseDefaultIID());
    // A missing data interface or a stored ID of -1 leaves no project to go to, so the dialog
    // closes without opening anything.
    if (!data || data->GetProjectID() == -1) return;
    // The panel is scrolled to the project first, so that the upload dialog opens with that
    // project in view.
    QLPanelUtils::ScrollToProject(data->GetProjectID());
    QLPanelUtils::ShowUploadDialog();
}
