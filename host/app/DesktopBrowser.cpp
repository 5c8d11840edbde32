#include "host/app/DesktopBrowser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

// Waits for the child, retrying when a signal interrupts; its status, or -1.
int WaitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

}  // namespace

bool DesktopBrowser::HasScheme(const std::string& url) {
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (size_t i = 1; i < url.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (c == ':') return true;
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}

bool DesktopBrowser::InDesktopSession() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

bool DesktopBrowser::Open(const std::string& url, std::string& error, bool waitForExit) const {
    if (!HasScheme(url)) {
        error = "the address does not begin with a scheme (such as http:)";
        return false;
    }
    // The argument vector: the program and the address, nothing else.
    std::string program = program_;
    std::string address = url;
    std::vector<char*> argv = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    const int rc = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        error = "cannot start " + program_ + ": " + std::strerror(rc);
        return false;
    }
    if (waitForExit) {
        const int status = WaitFor(child);
        if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            error = program_ + " did not open the address";
            return false;
        }
        return true;
    }
    // The browser may run for long: the opener is reaped when it ends.
    std::thread([child] { WaitFor(child); }).detach();
    return true;
}
