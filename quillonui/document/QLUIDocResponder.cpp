/*
 * Respond sends each document signal to the open-time steps, the activity mapper and the panel's
 * button states, with one time read from the mapper per signal. Static state shared across signals
 * tracks the front document: FrontDocumentChanged compares the incoming document with the last one
 * in front, and LeaveLastDocument books and logs the one left behind. Close signals only mark the
 * last document closed, so the next front change still replaces it.
 */
#include "quillonui/document/QLUIDocResponder.h"

#include "host/sdk/IDocumentList.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"
#include "quillonui/activity/QLActiveMapper.h"
#include "quillonui/common/QLUIID.h"
#include "quillonui/docopen/QLCopyCheck.h"
#include "quillonui/docopen/QLRelink.h"
#include "quillonui/docopen/QLStatusOnOpen.h"
#include "quillonui/document/QLDocResponderServiceProvider.h"
#include "quillonui/panel/QLPanelUtils.h"
#include "quillonui/common/QLUIFactoryList.h"

QLUI_DEFINE_FACTORY(QLUIDocResponder, kQLUIDocResponderImpl);

// Static, so every responder instance and every signal sees the same state.
bool16 QLUIDocResponder::mModifyStatus = kFalse;
UIDRef QLUIDocResponder::fLastDocRef = UIDRef::gNull;
bool QLUIDocResponder::fLastDocClosed = false;

namespace {

// Zero when the session gives no document list, so the single-document checks then never match.
int32 OpenDocumentCount() {
    InterfacePtr<IDocumentList> documents(GetExecutionContextSession(), UseDefaultIID());
    return documents ? documents->GetDocCount() : 0;
}

}  // namespace

void QLUIDocResponder::Respond(ISignalMgr* signalMgr) {
    if (!signalMgr) return;
    const ServiceID signal = signalMgr->GetServiceID();
    const IDocumentSignalData* data = signalMgr->GetDocumentSignalData();
    if (!data) return;
    const UIDRef doc = data->GetDocument();
    QLActiveMapper* mapper = QLActiveMapper::QLActiveMapperFactory();
    // Every mapper call for this signal gets this same time.
    const int32 now = mapper->Time();

    using Provider = QLDocResponderServiceProvider;
    switch (signal) {
        case Provider::kAfterNewDocSignalResponderService:
            QLPanelUtils::UpdateQLPanelBtnStates();
            mapper->UpdateFirstActiveEntry(doc, now);
            break;
        case Provider::kDuringOpenDocSignalResponderService:
            QLRelink::RelinkPaths(doc);
            break;
        case Provider::kAfterOpenDocSignalResponderService:
            QLCopyCheck::ValidateMetaData(doc);
            QLStatusOnOpen::ChangeStatus(doc);
            QLPanelUtils::UpdateQLPanelBtnStates();
            mapper->UpdateFirstActiveEntry(doc, now);
            break;
        case Provider::kBeforeCloseDocSignalResponderService:
            QLPanelUtils::UpdateQLPanelBtnStates();
            // Skipped once a switch has set the flag: from then on LeaveLastDocument books active
            // time at each switch away.
            if (!mModifyStatus) mapper->ModifyActiveTime(doc, now);
            mapper->CloseXMPFile(doc, now);
            mapper->UpdateXMPProperty(doc);
            mapper->ClearMonitorLog(doc);
            // The next front change is still a switch away from the closed
            // document, but nothing more is booked or logged for it (nor for
            // a later document that gets its identity).
            if (fLastDocRef == doc) fLastDocClosed = true;
            break;
        case Provider::kAfterCloseDocSignalResponderService:
            QLPanelUtils::UpdateQLPanelBtnStates();
            // When one document remains, the flag clears, so that document's own close books its
            // time again.
            if (OpenDocumentCount() == 1) mModifyStatus = kFalse;
            if (fLastDocRef == doc) fLastDocClosed = true;
            break;
        case Provider::kFrontDocChangedSignalResponderService:
            FrontDocumentChanged(doc, now);
            break;
        default:
            break;
    }
}

void QLUIDocResponder::FrontDocumentChanged(const UIDRef& doc, int32 now) {
    QLActiveMapper* mapper = QLActiveMapper::QLActiveMapperFactory();
    // With one document open there is nothing to switch from: forgetting the last one makes this
    // change a first appearance, not a switch.
    if (OpenDocumentCount() == 1) {
        fLastDocRef = UIDRef::gNull;
        fLastDocClosed = false;
    }

    // Registered or not is asked of the tables, not of the mark: a mark made
    // at 00:00:00 reads 0.
    if (!mapper->IsRegistered(doc)) {
        mapper->AddAction(doc, now);
        mapper->UpdateActiveEntry(doc, now);
        mapper->UpdateActiveTimer(doc, now);
        // Only a switch from an earlier front document leaves one; the first document in front
        // just becomes the last.
        if (fLastDocRef.IsValid()) {
            mModifyStatus = kTrue;
            LeaveLastDocument(now);
        }
        fLastDocRef = doc;
        fLastDocClosed = false;
        return;
    }
    // A closed document is never the one in front again: a document with
    // its identity is another one.
    if ((fLastDocRef == doc && !fLastDocClosed) || !fLastDocRef.IsValid()) return;

    // A registered document back in front after another, or after the last one closed: its entry
    // and timer restart and the previous document is left.
    mapper->UpdateActiveEntry(doc, now);
    mModifyStatus = kTrue;
    mapper->UpdateActiveTimer(doc, now);
    LeaveLastDocument(now);
    fLastDocRef = doc;
    fLastDocClosed = false;
}

void QLUIDocResponder::LeaveLastDocument(int32 now) {
    if (fLastDocClosed) return;  // its record was closed with it
    QLActiveMapper* mapper = QLActiveMapper::QLActiveMapperFactory();
    mapper->ModifyActiveTime(fLastDocRef, now);
    mapper->UpdateInactiveEntry(fLastDocRef, now);
}
