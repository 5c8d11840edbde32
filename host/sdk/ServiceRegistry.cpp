/*
 * Keeps the registered provider bosses in a mutex-guarded list, without duplicates and in
 * registration order, and sends document signals to them. SendDocumentSignal makes a provider
 * object for each registered class and keeps those whose service IDs include the signal's. It then
 * calls their IResponder with a stack-held SignalMgr that carries the service ID and the document.
 */
#include "host/sdk/ServiceRegistry.h"

#include <algorithm>
#include <mutex>

#include "host/sdk/IResponder.h"
#include "host/sdk/InterfacePtr.h"
#include "host/sdk/ObjectModel.h"

namespace {

std::mutex gLock;
std::vector<ClassID>& Providers() {
    static std::vector<ClassID> providers;
    return providers;
}

class DocumentSignalData final : public IDocumentSignalData {
public:
    explicit DocumentSignalData(const UIDRef& doc) : doc_(doc) {}
    UIDRef GetDocument() const override { return doc_; }

private:
    UIDRef doc_;
};

class SignalMgr final : public ISignalMgr {
public:
    SignalMgr(ServiceID id, const UIDRef& doc) : id_(id), data_(doc) {}
    ServiceID GetServiceID() const override { return id_; }
    const IDocumentSignalData* GetDocumentSignalData() const override { return &data_; }
    void SetSignalFailed(bool16 failed) override { failed_ = failed; }
    bool16 GetSignalFailed() const override { return failed_; }

private:
    ServiceID id_;
    DocumentSignalData data_;
    bool16 failed_ = kFalse;
};

}  // namespace

namespace ServiceRegistry {

void Register(ClassID providerBoss) {
    std::lock_guard g(gLock);
    auto& p = Providers();
    // Registering a class twice keeps its first place.
    if (std::find(p.begin(), p.end(), providerBoss) == p.end()) p.push_back(providerBoss);
}

void Unregister(ClassID providerBoss) {
    std::lock_guard g(gLock);
    std::erase(Providers(), providerBoss);
}

std::vector<ClassID> Registered() {
    std::lock_guard g(gLock);
    // Answers a copy, so callers may iterate while responders register or unregister.
    return Providers();
}

void SendDocumentSignal(ServiceID serviceID, const UIDRef& doc) {
    for (ClassID cls : Registered()) {
        // One unregistered by an earlier responder of this round is skipped.
        const auto now = Registered();
        if (std::find(now.begin(), now.end(), cls) == now.end()) continue;
        InterfacePtr<IK2ServiceProvider> provider(ObjectModel::Instance().CreateObject<IK2ServiceProvider>(cls));
        if (!provider) continue;
        std::vector<ServiceID> ids;
        provider->GetServiceIDs(ids);
        if (std::find(ids.begin(), ids.end(), serviceID) == ids.end()) continue;
        // The responder is another interface of the same provider boss; a provider without one is
        // passed over.
        InterfacePtr<IResponder> responder(provider, UseDefaultIID());
        if (!responder) continue;
        // The signal manager lives only for this Respond call.
        SignalMgr signal(serviceID, doc);
        responder->Respond(&signal);
    }
}

}  // namespace ServiceRegistry
