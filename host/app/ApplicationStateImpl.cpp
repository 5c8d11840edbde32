/*
 * One atomic ApplicationState pointer is shared by every session; while none is served, IsActive
 * answers true.
 */
#include "host/app/ApplicationStateImpl.h"

#include <atomic>

namespace {
std::atomic<const ApplicationState*> gState{nullptr};
}  // namespace

void ApplicationStateImpl::Serve(const ApplicationState* state) { gState.store(state); }

bool16 ApplicationStateImpl::IsActive() const {
    const ApplicationState* state = gState.load();
    return !state || state->IsActive() ? kTrue : kFalse;
}
