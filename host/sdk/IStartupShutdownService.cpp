/*
 * Keeps the registered service boss classes in one mutex-guarded list; Register skips a class
 * already listed, keeping first-registration order, and Registered answers a copy taken under the
 * lock.
 */
#include "host/sdk/IStartupShutdownService.h"

#include <algorithm>
#include <mutex>

namespace {
std::mutex gLock;
// Made on first use, so the list is ready whichever call comes first.
std::vector<ClassID>& Services() {
    static std::vector<ClassID> services;
    return services;
}
}  // namespace

namespace StartupShutdownServices {

void Register(ClassID serviceBoss) {
    std::lock_guard g(gLock);
    auto& s = Services();
    if (std::find(s.begin(), s.end(), serviceBoss) == s.end()) s.push_back(serviceBoss);
}

void Unregister(ClassID serviceBoss) {
    std::lock_guard g(gLock);
    // A class that was never registered leaves the list unchanged.
    std::erase(Services(), serviceBoss);
}

std::vector<ClassID> Registered() {
    std::lock_guard g(gLock);
    return Services();
}

}  // namespace StartupShutdownServices
