// qlserver: the test Quillon server. See docs/qlserver.md.
#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <thread>

#include "qlserver/AccessLog.h"
#include "qlserver/FaultPlan.h"
#include "qlserver/PasswordHash.h"
#include "qlserver/ProjectStore.h"
#include "qlserver/QuillonService.h"
#include "qlserver/ServerOptions.h"
#include "qlserver/UserDirectory.h"

namespace {

int Fail(const std::string& message) {
    std::cerr << "qlserver: " << message << std::endl;
    return 1;
}

// Creates the server's own folders and removes upload files that a stopped
// server left half written.
bool PrepareFolders(const std::filesystem::path& data, std::string& error) {
    std::error_code ec;
    for (const char* name : {"uploads", "tmp"}) {
        std::filesystem::create_directories(data / name, ec);
        if (ec) {
            error = "cannot create " + (data / name).string() + ": " + ec.message();
            return false;
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(data / "tmp", ec))
        if (entry.is_regular_file()) std::filesystem::remove(entry.path(), ec);
    return true;
}

// Writes out what standard output holds; false, with a message on standard
// error, when some of it could not be written (a full disk, a closed pipe).
bool OutputWritten() {
    errno = 0;
    std::cout.flush();
    if (std::cout && std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    const int error = errno;
    std::cerr << "qlserver: write error on standard output" << (error != 0 ? ": " : "")
              << (error != 0 ? std::strerror(error) : "") << std::endl;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qlserver;
    ServerOptions options;
    std::string error;
    if (!ServerOptions::Parse(argc, argv, options, error)) {
        std::cerr << "qlserver: " << error << "\n" << ServerOptions::Usage();
        return 2;
    }
    if (options.help || options.version) {
        if (options.help) std::cout << ServerOptions::Usage();
        else std::cout << "qlserver " QL_VERSION "\n";
        return OutputWritten() ? 0 : 1;
    }
    if (options.hashPassword) {
        std::string password;
        std::getline(std::cin, password);
        if (!password.empty() && password.back() == '\r') password.pop_back();
        std::cout << PasswordHash::Make(password) << "\n";
        return OutputWritten() ? 0 : 1;
    }

    // Broken connections are the server's daily bread; SIGTERM and SIGINT are
    // taken by a thread of their own. Every thread made later inherits the mask.
    ::signal(SIGPIPE, SIG_IGN);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    if (!std::filesystem::is_directory(options.dataFolder))
        return Fail("the data folder " + options.dataFolder.string() + " does not exist");
    UserDirectory users;
    ProjectStore store;
    AccessLog log;
    FaultPlan faults;
    if (!users.Load(options.dataFolder / "users.txt", error) || !store.Open(options.dataFolder, error) ||
        !PrepareFolders(options.dataFolder, error) || !log.Open(options.logFile, error))
        return Fail(error);
    if (!options.fault.empty()) {
        FaultPlan::Fault fault;
        if (!FaultPlan::Parse(options.fault, fault, error)) return Fail(error);
        faults.SetStanding(fault);
    }

    std::unique_ptr<httplib::Server> server;
    if (options.tlsCertificate) {
        server = std::make_unique<httplib::SSLServer>(options.tlsCertificate->c_str(), options.tlsKey->c_str());
        if (!server->is_valid()) return Fail("cannot load the TLS certificate or key");
    } else {
        server = std::make_unique<httplib::Server>();
    }
    // One request per connection: a refused or broken upload can never leave
    // the rest of its body to be read as the next request.
    server->set_keep_alive_max_count(1);
    server->set_read_timeout(30);
    server->set_write_timeout(30);
    server->set_payload_max_length(options.maxUpload);
    QuillonService service(options.dataFolder, options.maxUpload, store, users, log, faults);
    service.Install(*server);

    const int port = options.port == 0                                 ? server->bind_to_any_port("127.0.0.1")
                     : server->bind_to_port("127.0.0.1", options.port) ? options.port
                                                                       : -1;
    if (port < 0) return Fail("cannot listen on 127.0.0.1:" + std::to_string(options.port));
    // The address is how a caller finds the server: without it the server
    // is of no use.
    std::printf("%s://127.0.0.1:%d\n", options.tlsCertificate ? "https" : "http", port);
    if (!OutputWritten()) return 1;

    std::atomic<bool> listening{true};
    std::thread stopper([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        service.Stop();
        // A stop that comes before the server runs does nothing, so it is repeated.
        while (listening) {
            server->stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const bool ok = server->listen_after_bind();
    listening = false;
    // Wakes the stopper's sigwait (the signals are blocked in every thread).
    pthread_kill(stopper.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread)
    stopper.join();
    return ok ? 0 : Fail("the server stopped with an error");
}
