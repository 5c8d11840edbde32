/*
 * Registers the host's service classes and wires the clock, idle scheduler and application state
 * into the process. Construction installs the clock as the clock source and serves the scheduler
 * and state to their interface implementations; destruction undoes that. ExportPDF finds a preset
 * by name, checks that the document is open, fills the export command's data and item list from
 * the document and runs it. The XMP readers reach the host's own metadata implementation on the
 * document boss.
 */
#include "host/app/HostServices.h"

#include <algorithm>
#include <atomic>

#include "host/app/ApplicationStateImpl.h"
#include "host/app/IdleTaskMgrImpl.h"
#include "host/app/OutputPagesImpl.h"
#include "host/app/PDFExportCmd.h"
#include "host/app/PDFExportCmdDataImpl.h"
#include "host/app/PDFExportPresetListImpl.h"
#include "host/app/PDFWriter.h"
#include "host/app/XMPMetadataImpl.h"
#include "host/sdk/CmdUtils.h"
#include "host/sdk/DocumentDataRegistry.h"
#include "host/sdk/IDocumentList.h"
#include "host/sdk/IOutputPages.h"
#include "host/sdk/IPDFExportCmdData.h"
#include "host/sdk/IPageList.h"
#include "host/sdk/ISession.h"
#include "host/sdk/ISpreadList.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/StringTable.h"
#include "host/sdk/UIFlags.h"

namespace {

// Set by the constructor; the destructor clears it only if it still names that instance.
std::atomic<HostServices*> gServices{nullptr};

// Scans the session's document list one by one; false with no document list or an invalid
// reference.
bool IsOpen(const UIDRef& doc) {
    InterfacePtr<IDocumentList> docs(GetExecutionContextSession(), UseDefaultIID());
    if (!docs || !doc.IsValid()) return false;
    for (int32 i = 0; i < docs->GetDocCount(); ++i)
        if (docs->GetNthDoc(i) == doc) return true;
    return false;
}

// Null when the document has no IXMPMetadata or when it is not the host's implementation.
XMPMetadataImpl* XMPOf(const InterfacePtr<IXMPMetadata>& xmp) { return dynamic_cast<XMPMetadataImpl*>(xmp.get()); }

}  // namespace

void HostServices::RegisterClasses() {
    auto& om = ObjectModel::Instance();
    om.RegisterFactory(MakeFactory<IdleTaskMgrImpl>(kIdleTaskMgrImpl, "kIdleTaskMgrImpl"));
    om.RegisterFactory(MakeFactory<ApplicationStateImpl>(kApplicationStateImpl, "kApplicationStateImpl"));
    om.RegisterFactory(MakeFactory<PDFExportPresetListImpl>(kPDFExportPresetListImpl, "kPDFExportPresetListImpl"));
    om.RegisterFactory(MakeFactory<PDFExportCmd>(kPDFExportCmdImpl, "kPDFExportCmdImpl"));
    om.RegisterFactory(MakeFactory<PDFExportCmdDataImpl>(kPDFExportCmdDataImpl, "kPDFExportCmdDataImpl"));
    om.RegisterFactory(MakeFactory<OutputPagesImpl>(kOutputPagesImpl, "kOutputPagesImpl"));
    om.RegisterFactory(MakeFactory<XMPMetadataImpl>(kXMPMetadataImpl, "kXMPMetadataImpl"));

    om.AddInterface(kSessionBoss, IIdleTaskMgr::kDefaultIID, kIdleTaskMgrImpl);
    om.AddInterface(kSessionBoss, IApplicationState::kDefaultIID, kApplicationStateImpl);
    om.AddInterface(kWorkspaceBoss, IPDFExportPresetList::kDefaultIID, kPDFExportPresetListImpl);
    om.AddInterface(kPDFExportCmdBoss, ICommand::kDefaultIID, kPDFExportCmdImpl);
    om.AddInterface(kPDFExportCmdBoss, IPDFExportCmdData::kDefaultIID, kPDFExportCmdDataImpl);
    om.AddInterface(kPDFExportCmdBoss, IOutputPages::kDefaultIID, kOutputPagesImpl);
    om.AddInterface(kDocBoss, IXMPMetadata::kDefaultIID, kXMPMetadataImpl);

    // A document's XMP packet is saved with it (only when it has metadata).
    DocumentDataRegistry::Register(
        XMPMetadataImpl::kBlockName, IXMPMetadata::kDefaultIID,
        [](const IPMUnknown& data, std::string& text) {
            // Answers false when the interface is not the host's implementation or when Serialize
            // declines.
            const auto* xmp = dynamic_cast<const XMPMetadataImpl*>(&data);
            return xmp && xmp->Serialize(text);
        },
        [](IPMUnknown& data, std::string_view text, std::string& error) {
            // Data of another implementation is refused with a message instead of being parsed.
            auto* xmp = dynamic_cast<XMPMetadataImpl*>(&data);
            if (!xmp) {
                error = "the document's XMP metadata is not the host's";
                return false;
            }
            return xmp->Parse(text, error);
        });

    StringTable::Register("kPDFExportProgressString", "Exporting PDF");
}

// Keeps the previous clock source so the destructor can restore it.
HostServices::HostServices() {
    RegisterClasses();
    previousClock_ = SetClockSource(&clock_);
    gServices.store(this);
    IdleTaskMgrImpl::Serve(&idle_);
    ApplicationStateImpl::Serve(&state_);
}

HostServices::~HostServices() {
    HostServices* self = this;
    // Only the registered instance unhooks the served scheduler and state, so destroying another
    // HostServices leaves the live one's in place.
    if (gServices.compare_exchange_strong(self, nullptr)) {
        IdleTaskMgrImpl::Serve(nullptr);
        ApplicationStateImpl::Serve(nullptr);
    }
    // Pending idle tasks go before the previous clock returns.
    idle_.Clear();
    SetClockSource(previousClock_);
    PDFWriter::ReleaseFontCaches();
}

HostServices* HostServices::Instance() { return gServices.load(); }

std::vector<PDFExportSettings> HostServices::GetExportPresets() { return PDFExportPresetListImpl::BuiltInPresets(); }

bool HostServices::ExportPDF(const UIDRef& doc, const PMString& presetName, const IDFile& file,
                             std::string& message) {
    const auto& presets = PDFExportPresetListImpl::BuiltInPresets();
    // Matches the exact name against the built-in presets; the first match wins.
    auto preset = std::find_if(presets.begin(), presets.end(), [&](const auto& p) { return p.name == presetName; });
    if (preset == presets.end()) {
        message = "there is no PDF export preset \"" + presetName.GetUTF8String() + "\"";
        return false;
    }
    if (!IsOpen(doc)) {
        message = "the document to export is not open";
        return false;
    }
    // The data, item list, page list and spread list come from the command and document bosses;
    // any missing one aborts before the command runs.
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kPDFExportCmdBoss));
    InterfacePtr<IPDFExportCmdData> data(cmd, UseDefaultIID());
    InterfacePtr<IOutputPages> items(cmd, UseDefaultIID());
    InterfacePtr<IPageList> pages(doc, UseDefaultIID());
    InterfacePtr<ISpreadList> spreads(doc, UseDefaultIID());
    if (!data || !items || !pages || !spreads) {
        message = "the PDF export command is not installed";
        return false;
    }
    data->SetExportSettings(*preset);
    data->SetOutputFile(file);
    data->SetUIFlags(kSuppressUI);
    // Cleared first so only this document's items are queued.
    items->Clear();
    items->SetDataBase(doc.GetDataBase());
    // A spreads preset queues every spread UID, any other preset every page UID, in list order.
    if (preset->exportSpreads) {
        for (int32 i = 0; i < spreads->GetSpreadCount(); ++i) items->AppendOutputPageUID(spreads->GetNthSpreadUID(i));
    } else {
        for (int32 i = 0; i < pages->GetPageCount(); ++i) items->AppendOutputPageUID(pages->GetNthPageUID(i));
    }
    // The command's own failure reason becomes the message.
    if (CmdUtils::ProcessCommand(cmd) != kSuccess) {
        message = data->GetFailureReason().GetUTF8String();
        return false;
    }
    // Counts the items after the command has run, for example "exported 4 page(s) to" followed by
    // the file path.
    message = "exported " + std::to_string(items->GetOutputPageCount()) +
              (preset->exportSpreads ? " spread(s)" : " page(s)") + " to " + file.GetPath();
    return true;
}

std::vector<XMPArrayProperty> HostServices::ReadXMPArrays(const UIDRef& doc) {
    InterfacePtr<IXMPMetadata> xmp(doc, UseDefaultIID());
    const XMPMetadataImpl* impl = XMPOf(xmp);
    return impl ? impl->ListArrays() : std::vector<XMPArrayProperty>{};
}

std::string HostServices::ReadXMPPacket(const UIDRef& doc) {
    InterfacePtr<IXMPMetadata> xmp(doc, UseDefaultIID());
    const XMPMetadataImpl* impl = XMPOf(xmp);
    std::string text;
    // Empty both when there is no host metadata and when Serialize fails.
    if (!impl || !impl->Serialize(text)) return {};
    return text;
}
