#include "qlhost/console/UploadInterrupt.h"

namespace {

volatile sig_atomic_t gCancelAsked = 0;

extern "C" void OnUploadInterrupt(int) { gCancelAsked = 1; }

}  // namespace

UploadInterrupt::UploadInterrupt() {
    gCancelAsked = 0;
    struct sigaction action {};
    action.sa_handler = OnUploadInterrupt;
    // Once only: the handler is reset to the default at its first call, so
    // that a second Ctrl-C ends the program.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_);
}

UploadInterrupt::~UploadInterrupt() { sigaction(SIGINT, &previous_, nullptr); }

bool UploadInterrupt::Take() {
    if (gCancelAsked == 0) return false;
    gCancelAsked = 0;
    return true;
}
