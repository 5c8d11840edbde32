#pragma once
// The send dialog's controller: sets the dialog up for the target of the
// settings, checks the chosen pages against the project's page ranges and
// the document before sending on OK, and hands the send to QLSendPipeline
// with what the dialog chose.
#include <optional>
#include <string>

#include "host/sdk/CDialogController.h"
#include "host/sdk/UIDRef.h"
#include "quillonui/QLPanel/StatusCodeInfo.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/send/QLSendPipeline.h"

class IControlView;
class IDataBase;
class IDocument;
class IPageList;
class QLAllowedPages;

class QLUIDialogController : public CDialogController {
public:
    explicit QLUIDialogController(Boss* boss) : CDialogController(boss) {}

    // IDialogController
    void InitializeDialogFields(IActiveContext* context) override;
    WidgetID ValidateDialogFields(IActiveContext* context) override;
    // The send, by QLSendPipeline.
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetId) override;

    // The send's steps, done by QLSendPipeline with the dialog's choices of
    // now.
    bool16 ExportPDFToTemp(const PMString& name, std::string& out);
    bool16 ExportAsPDF(const PMString& preset, const PMString& path);
    bool16 SendToFolder(const PMString& folderPath, const PMString& fileName);
    bool16 SendToIDServer(IDocument* document, const PMString& hotFolder, const PMString& documentName,
                          const PMString& fileName, const PMString& projectCode, const PMString& statusID);
    void UpdateDocumentData(IDocument* document);

private:
    // The steps of the set-up.
    void SetDialogTitle(const PMString& target);
    void InitializePreset();
    void InitializeStatus();
    void InitializeFilename();
    void InitializePages();
    void ResizeDialog(const PMString& target, bool16 showStatus);

    // The steps of the check on OK: the pages the dialog chose, and the
    // check of them against the pages the project allows (the widget to go
    // back to, or kDefaultWidgetId).
    UIDList ChosenPages(const IPageList& pageList, IDataBase* db) const;
    WidgetID CheckChosenPages(const IPageList& pageList, const UIDList& chosen, const QLAllowedPages& allowed) const;
    // The check before sending (QLSendCheck), after the fields' checks:
    // kDefaultWidgetId to send, else the widget to go back to.
    WidgetID CheckBeforeSending(IDocument* document) const;

    // What the dialog chose, for the send.
    QLSendPipeline::Choices Choices() const;
    QLSendPipeline Pipeline() const { return QLSendPipeline(Choices()); }

    // Helpers.
    IControlView* Widget(const WidgetID& id) const { return FindWidget(id, nullptr); }
    // The selected entry of a drop-down, "" when none.
    PMString DropDownText(const WidgetID& id) const;
    bool16 RangeSelected() const {
        return GetSelectedClusterWidget(kQLUIDlgPageClusterWidgetID) == kQLUIDlgRangeRadioWidgetID ? kTrue : kFalse;
    }
    // The status drop-down's selected entry, "" when none.
    PMString StatusText() const;
    // The selected project's status that the status drop-down shows
    // selected; nothing without a project or a selection.
    std::optional<StatusCodeInfo> SelectedStatus() const;

    // The project the new-project dialog made for this send, or -1.
    int32 chosenProject_ = -1;
};
