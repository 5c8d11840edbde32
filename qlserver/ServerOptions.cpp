#include "qlserver/ServerOptions.h"

#include <string_view>

#include "qlserver/Text.h"

namespace qlserver {

const char* ServerOptions::Usage() {
    return "usage: qlserver --data DIR [--port N] [--tls CERT KEY] [--max-upload BYTES]\n"
           "                [--log FILE] [--fault MODE]\n"
           "       qlserver --hash-password   (reads a password on standard input)\n"
           "       qlserver --version\n"
           "Serves the Quillon requests on 127.0.0.1 from the data folder DIR and prints\n"
           "its base URL as the first line of output. --port 0 (the default) takes a free\n"
           "port. MODE is a comma list of status:N, delay:MS, truncate, hangup, notxml,\n"
           "cutupload:N, applied to every request.\n";
}

bool ServerOptions::Parse(int argc, char** argv, ServerOptions& options, std::string& error) {
    options = ServerOptions{};
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](int n) -> bool {
            if (i + n < argc) return true;
            error = std::string(arg) + " needs " + (n == 1 ? "a value" : "two values");
            return false;
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--hash-password") {
            options.hashPassword = true;
        } else if (arg == "--data") {
            if (!value(1)) return false;
            options.dataFolder = argv[++i];
        } else if (arg == "--port") {
            if (!value(1)) return false;
            const auto port = Text::ToNumber(std::string_view(argv[++i]), 0, 65535);
            options.port = port.value_or(0);
            if (!port) {
                error = "--port needs a number from 0 to 65535";
                return false;
            }
        } else if (arg == "--tls") {
            if (!value(2)) return false;
            options.tlsCertificate = argv[++i];
            options.tlsKey = argv[++i];
        } else if (arg == "--max-upload") {
            if (!value(1)) return false;
            const auto bytes = Text::ToNumber<std::uint64_t>(std::string_view(argv[++i]), 1);
            options.maxUpload = bytes.value_or(0);
            if (!bytes) {
                error = "--max-upload needs a number of bytes above 0";
                return false;
            }
        } else if (arg == "--log") {
            if (!value(1)) return false;
            options.logFile = argv[++i];
        } else if (arg == "--fault") {
            if (!value(1)) return false;
            options.fault = argv[++i];
        } else {
            error = "unknown argument \"" + std::string(arg) + "\"";
            return false;
        }
    }
    if (!options.help && !options.version && !options.hashPassword && options.dataFolder.empty()) {
        error = "--data DIR is required";
        return false;
    }
    if (options.logFile.empty()) options.logFile = options.dataFolder / "access.log";
    return true;
}

}  // namespace qlserver
