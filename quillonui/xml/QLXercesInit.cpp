/*
 * Initialises the parser library at most once per process, under call_once, and keeps in an atomic
 * flag whether that succeeded.
 */
#include "quillonui/xml/QLXercesInit.h"

#include <atomic>
#include <mutex>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

namespace {
std::once_flag gInitOnce;
std::atomic<bool> gInitialized{false};
}  // namespace

bool QLXercesInit::EnsureInitialized() {
    std::call_once(gInitOnce, [] {
        try {
            xercesc::XMLPlatformUtils::Initialize("en_US");
            gInitialized = true;
        } catch (const xercesc::XMLException&) {
            // A failed start is not retried: the once flag counts as done, so every later call
            // returns false.
            gInitialized = false;
        }
    });
    return gInitialized;
}
