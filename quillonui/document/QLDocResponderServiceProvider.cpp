/*
 * Registers the responder's service provider factory and reports the six signals of its list to
 * the host: GetServiceID answers the list's first, the after-new signal, and GetServiceIDs
 * replaces the caller's vector with a copy of the whole list.
 */
#include "quillonui/document/QLDocResponderServiceProvider.h"

#include "quillonui/common/QLUIID.h"
#include "quillonui/common/QLUIFactoryList.h"

QLUI_DEFINE_FACTORY(QLDocResponderServiceProvider, kQLUIDocResponderServiceProviderImpl);

QLDocResponderServiceProvider::QLDocResponderServiceProvider(Boss* boss)
    : CServiceProvider(boss),
      fSupportedServiceIDs{kAfterNewDocSignalResponderService,   kDuringOpenDocSignalResponderService,
                           kAfterOpenDocSignalResponderService,  kAfterCloseDocSignalResponderService,
                           kBeforeCloseDocSignalResponderService, kFrontDocChangedSignalResponderService} {}

void QLDocResponderServiceProvider::GetName(PMString* name) {
    // A null name pointer is left alone.
    if (name) name->SetCString("QuillonUI Document Responder Service");
}

ServiceID QLDocResponderServiceProvider::GetServiceID() { return fSupportedServiceIDs.front(); }

void QLDocResponderServiceProvider::GetServiceIDs(std::vector<ServiceID>& serviceIDs) {
    serviceIDs = fSupportedServiceIDs;
}
