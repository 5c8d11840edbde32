#pragma once
// A D-Bus session bus of the test's own: dbus-daemon in a temporary folder,
// listening on the socket Folder()/bus, with no service files (so nothing
// is started on demand) and every name free to own. The test hands
// Address() to what it runs (a qlhost session's environment, a notifier);
// the test process's own environment is left as it is. Stopped by Stop()
// or the destructor.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/ServerProcess.h"
#include "tests/support/TempDir.h"

namespace qltest {

class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Runs the daemon and waits for its address.
    testing::AssertionResult Start();
    void Stop();

    // The bus's address, as DBUS_SESSION_BUS_ADDRESS holds it.
    const std::string& Address() const;
    // The folder of the bus's socket ("bus"), as XDG_RUNTIME_DIR would be.
    const std::filesystem::path& Folder() const { return temp_.Path(); }

private:
    TempDir temp_{"ql-session-bus"};
    std::unique_ptr<ServerProcess> process_;
};

}  // namespace qltest
