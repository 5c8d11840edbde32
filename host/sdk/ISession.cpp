/*
 * Keeps the running session in one atomic pointer, read and set without a lock.
 */
#include "host/sdk/ISession.h"

#include <atomic>

namespace {
std::atomic<ISession*> gSession{nullptr};
}

ISession* GetExecutionContextSession() { return gSession.load(); }
void SetExecutionContextSession(ISession* session) { gSession.store(session); }
