/*
 * Starts a private dbus-daemon for one test. Start writes a bus configuration into the temporary
 * folder and launches the daemon through ServerProcess. ServerProcess takes the first line the
 * daemon prints as the bus address, and Address() hands that address out. Stop and the destructor
 * end the daemon through ServerProcess::Stop.
 */
#include "tests/support/PrivateSessionBus.h"

#include "tests/support/TextFiles.h"

namespace qltest {

PrivateSessionBus::PrivateSessionBus() = default;

PrivateSessionBus::~PrivateSessionBus() { Stop(); }

testing::AssertionResult PrivateSessionBus::Start() {
    const auto config = temp_.Path() / "session.conf";
    // The configuration listens on a unix socket in the temporary folder and uses EXTERNAL
    // authentication. Its default policy allows any destination, eavesdropping and owning any
    // name.
    WriteText(config,
              "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
              " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
              "<busconfig>\n"
              "  <type>session</type>\n"
              "  <listen>unix:path=" +
                  (temp_.Path() / "bus").string() +
                  "</listen>\n"
                  "  <auth>EXTERNAL</auth>\n"
                  "  <policy context=\"default\">\n"
                  "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                  "    <allow eavesdrop=\"true\"/>\n"
                  "    <allow own=\"*\"/>\n"
                  "  </policy>\n"
                  "</busconfig>\n");
    // --nofork keeps the daemon itself as the child, so ServerProcess can signal and reap it.
    // --print-address=1 writes the address to standard output, where ServerProcess reads it.
    process_ = std::make_unique<ServerProcess>(
        "/usr/bin/dbus-daemon",
        std::vector<std::string>{"--config-file=" + config.string(), "--nofork", "--print-address=1"});
    if (!process_->Start()) return testing::AssertionFailure() << process_->Error();
    return testing::AssertionSuccess();
}

void PrivateSessionBus::Stop() {
    if (process_) process_->Stop();
}

const std::string& PrivateSessionBus::Address() const {
    // A static empty string is returned before Start, so the returned reference always points at
    // live storage.
    static const std::string none;
    return process_ ? process_->BaseUrl() : none;
}

}  // namespace qltest
