/*
 * Keeps the process-wide list of document responders behind a mutex. Broadcast copies the list and
 * calls each copied responder that is still in the live list, checking under the lock before each
 * call. A responder removed during the round is therefore skipped, and one added during it waits
 * for the next broadcast. The signal then goes to ServiceRegistry.
 */
#include "host/sdk/DocumentSignals.h"

#include "host/sdk/ServiceRegistry.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {
struct Responders {
    std::mutex lock;
    std::vector<IDocumentResponder*> list;
};
Responders& TheResponders() {
    static Responders r;
    return r;
}
}  // namespace

namespace DocumentSignals {

void AddResponder(IDocumentResponder* responder) {
    // Null is ignored. A responder already listed is not added again, so it is called once per
    // signal.
    if (!responder) return;
    auto& r = TheResponders();
    std::lock_guard g(r.lock);
    if (std::find(r.list.begin(), r.list.end(), responder) == r.list.end()) r.list.push_back(responder);
}

void RemoveResponder(IDocumentResponder* responder) {
    auto& r = TheResponders();
    std::lock_guard g(r.lock);
    // Removing a responder that is not listed does nothing.
    std::erase(r.list, responder);
}

void Broadcast(DocumentSignal signal, const UIDRef& doc) {
    std::vector<IDocumentResponder*> snapshot;
    {
        auto& r = TheResponders();
        std::lock_guard g(r.lock);
        // The lock is not held while responders run, so they can call AddResponder or
        // RemoveResponder without deadlock.
        snapshot = r.list;
    }
    for (IDocumentResponder* responder : snapshot) {
        // One removed by an earlier responder of this round is not called.
        bool stillThere = false;
        {
            auto& r = TheResponders();
            std::lock_guard g(r.lock);
            stillThere = std::find(r.list.begin(), r.list.end(), responder) != r.list.end();
        }
        if (stillThere) responder->Respond(signal, doc);
    }
    // Then the responders plug-ins offer through their service providers.
    ServiceRegistry::SendDocumentSignal(static_cast<ServiceID>(signal), doc);
}

}  // namespace DocumentSignals
