/*
 * Keeps the send dialog's file name in step with its fields. Update first lets the host handle OK
 * and Cancel. It then sorts each change by the protocol it came in on and recomposes the name from
 * g_FileNameDefination. The text of each segment comes from the project selected on the panel, the
 * front document, the settings' user name, the status drop-down, the user's text and the page
 * choice. When all pages are chosen, the page text is also written into the range box, with
 * enabled_ off so that the write does not trigger another recomposition.
 */
#include <cctype>
#include <optional>
#include <string>

#include "host/sdk/CDialogObserver.h"
#include "host/sdk/IControlView.h"
#include "host/sdk/IDocument.h"
#include "host/sdk/IDocumentList.h"
#include "host/sdk/IDropDownListController.h"
#include "host/sdk/IPanelControlData.h"
#include "host/sdk/ISession.h"
#include "host/sdk/IStringListControlData.h"
#include "host/sdk/ITextControlData.h"
#include "host/sdk/ITriStateControlData.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/StandardWidgetIDs.h"
#include "quillonui/send/QLFileNameTemplate.h"
#include "quillonui/common/QLGlobals.h"
#include "quillonui/QLPanel/QLPanelNodeData.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/common/QLUIFactoryList.h"
#include "quillonui/common/QLUIID.h"
#include "store/api/IQLSettings.h"

// The send dialog's observer: OK and Cancel as the host handles them, and
// the file name composed again whenever the page choice, the status or the
// user's text changes. Typing in the page-range box turns on the range
// button.
class QLUIDialogObserver : public CDialogObserver {
public:
    explicit QLUIDialogObserver(Boss* boss) : CDialogObserver(boss) {}

    // IObserver
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(const ClassID& theChange, ISubject* theSubject, const PMIID& protocol, void* changedBy) override;

private:
    void UpdateRangeRadioBtnStatus();
    void UpdateFileName(const WidgetID& changedWidget);

    // Searches every depth of the dialog's panel; null when the panel data or the widget is
    // missing.
    IControlView* Widget(const WidgetID& id) const {
        auto* panel = Sibling<IPanelControlData>();
        return panel ? panel->FindWidget(id, IPanelControlData::kSearchAllDepth) : nullptr;
    }

    // Off while the observer writes the page-range box itself, so that the
    // write does not start another composition.
    bool enabled_ = true;
};

QLUI_DEFINE_FACTORY(QLUIDialogObserver, kQLUIDialogObserverImpl);

namespace {

struct Attachment {
    WidgetID widget;
    PMIID protocol;
};

// One table serves both attaching and detaching, so every widget attached is detached on the same
// protocol.
const Attachment kAttachments[] = {
    {kQLUIDlgUserTextWidgetID, ITextControlData::kDefaultIID},
    {kQLUIDlgPageRangeBoxWidgetID, ITextControlData::kDefaultIID},
    {kQLUIDlgAllPagesRadioWidgetID, ITriStateControlData::kDefaultIID},
    {kQLUIDlgRangeRadioWidgetID, ITriStateControlData::kDefaultIID},
    {kQLUIDlgStatusDropDownWidgetID, IStringListControlData::kDefaultIID},
};

// Strips leading and trailing whitespace byte by byte from the UTF-8 text, e.g. "  ab " gives
// "ab", and blank text gives "". The cast to unsigned char keeps bytes above 127 valid input for
// isspace.
PMString Trimmed(const PMString& text) {
    const std::string& t = text.GetUTF8String();
    size_t first = 0, last = t.size();
    while (first < last && std::isspace(static_cast<unsigned char>(t[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(t[last - 1]))) --last;
    PMString result(t.substr(first, last - first));
    result.SetTranslatable(false);
    return result;
}

// False for a null button or one without tri-state data.
bool IsOn(IControlView* button) {
    InterfacePtr<ITriStateControlData> state(button, UseDefaultIID());
    return state && state->IsSelected();
}

}  // namespace

void QLUIDialogObserver::AutoAttach() {
    CDialogObserver::AutoAttach();
    for (const Attachment& a : kAttachments) AttachToWidget(a.widget, a.protocol);
}

void QLUIDialogObserver::AutoDetach() {
    CDialogObserver::AutoDetach();
    for (const Attachment& a : kAttachments) DetachFromWidget(a.widget, a.protocol);
}

void QLUIDialogObserver::Update(const ClassID& theChange, ISubject* theSubject, const PMIID& protocol,
                                void* changedBy) {
    // The base call comes before the enabled_ check, so OK and Cancel are still handled while the
    // observer writes the range box.
    CDialogObserver::Update(theChange, theSubject, protocol, changedBy);
    if (!enabled_) return;
    const WidgetID widget = GetSubjectWidgetID(theSubject);
    if (protocol == IStringListControlData::kDefaultIID) {
        // The drop-down's ID is not a page button, so the page segment falls back to whichever
        // button is on.
        if (widget == kQLUIDlgStatusDropDownWidgetID) UpdateFileName(widget);
    } else if (protocol == ITriStateControlData::kDefaultIID) {
        // Only a button turning on counts, and that button is passed so the page segment follows
        // it.
        if (theChange == kTrueStateMessage &&
            (widget == kQLUIDlgAllPagesRadioWidgetID || widget == kQLUIDlgRangeRadioWidgetID))
            UpdateFileName(widget);
    } else if (protocol == ITextControlData::kDefaultIID && theChange == kTextChangeStateMessage) {
        if (widget == kQLUIDlgUserTextWidgetID) {
            UpdateFileName(kInvalidWidgetID);
        } else if (widget == kQLUIDlgPageRangeBoxWidgetID) {
            // Typing in the range box selects the range button before composing, so the page
            // segment reads the box.
            UpdateRangeRadioBtnStatus();
            UpdateFileName(kInvalidWidgetID);
        }
    }
}

void QLUIDialogObserver::UpdateRangeRadioBtnStatus() {
    InterfacePtr<ITriStateControlData> range(Widget(kQLUIDlgRangeRadioWidgetID), UseDefaultIID());
    if (range) range->Select(kTrue, kTrue);
}

void QLUIDialogObserver::UpdateFileName(const WidgetID& changedWidget) {
    InterfacePtr<ITextControlData> fileName(Widget(kQLUIDlgFileNameWidgetID), UseDefaultIID());
    // Only the file name box is required; any other missing widget just leaves its value empty.
    if (!fileName) return;
    InterfacePtr<ITextControlData> userText(Widget(kQLUIDlgUserTextWidgetID), UseDefaultIID());
    InterfacePtr<ITextControlData> rangeBox(Widget(kQLUIDlgPageRangeBoxWidgetID), UseDefaultIID());
    IControlView* statusDropDown = Widget(kQLUIDlgStatusDropDownWidgetID);
    InterfacePtr<IStringListControlData> statusList(statusDropDown, UseDefaultIID());
    InterfacePtr<IDropDownListController> statusSelection(statusDropDown, UseDefaultIID());

    InterfacePtr<IDocumentList> documents(GetExecutionContextSession(), UseDefaultIID());
    // With no document list or no front document this is null, and it is handed on as such.
    InterfacePtr<IDocument> front(documents ? documents->GetFrontDocument() : UIDRef::gNull, UseDefaultIID());
    InterfacePtr<IQLSettings> settings;
    if (ISession* session = GetExecutionContextSession()) {
        InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
        settings = InterfacePtr<IQLSettings>(workspace, UseDefaultIID());
    }

    QLFileNameTemplate::Values values;
    QLPanelNodeData record;
    if (QLPanelUtils::GetNodeData(record) && record.IsProject()) values.project = record;
    values.frontDocument = front.get();
    values.userName = settings ? settings->GetUserName() : PMString();
    values.statusPosition = statusSelection ? statusSelection->GetSelected() : IDropDownListController::kNoSelection;
    values.statusText = statusList ? statusList->GetString(values.statusPosition) : PMString();

    // Compose asks the callback for each segment. The common values come first, then "user_input",
    // and every other segment falls through to the page numbers below.
    const PMString name = QLFileNameTemplate::Compose(g_FileNameDefination, [&](const std::string& segment) {
        if (auto value = QLFileNameTemplate::CommonValue(segment, values)) return *value;
        if (segment == "user_input") {
            PMString text = userText ? Trimmed(userText->GetString()) : PMString();
            // Empty or blank user text keeps the placeholder "user_input", so the segment never
            // vanishes from the name.
            if (text.IsEmpty()) text = PMString("user_input");
            text.SetTranslatable(false);
            return text;
        }
        // "page_number": the page button just turned on, else the one that is on.
        WidgetID button = changedWidget;
        // An ID that is not a page button (the drop-down, kInvalidWidgetID) means reading the
        // buttons' states; with neither on, the pages are "".
        if (!(button == kQLUIDlgRangeRadioWidgetID) && !(button == kQLUIDlgAllPagesRadioWidgetID)) {
            button = kInvalidWidgetID;
            if (IsOn(Widget(kQLUIDlgRangeRadioWidgetID))) button = kQLUIDlgRangeRadioWidgetID;
            else if (IsOn(Widget(kQLUIDlgAllPagesRadioWidgetID))) button = kQLUIDlgAllPagesRadioWidgetID;
        }
        PMString pages;
        pages.SetTranslatable(false);
        if (button == kQLUIDlgRangeRadioWidgetID) {
            if (rangeBox) pages = rangeBox->GetString();
        } else if (button == kQLUIDlgAllPagesRadioWidgetID) {
            pages = QLPanelUtils::GetPageNumberString(front, 0, PMString());
            if (rangeBox) {
                // Without this, the write's text-change message would select the range button and
                // recompose from inside this composition.
                enabled_ = false;
                rangeBox->SetString(pages, kTrue, kTrue);
                enabled_ = true;
            }
        }
        return pages;
    });
    // The box is written once, after every segment has been composed.
    fileName->SetString(name, kTrue, kTrue);
}
