#include "qlserver/ServerOptions.h"

#include <getopt.h>

#include <string_view>

#include "qlserver/Text.h"

namespace qlserver {

namespace {

// What getopt_long answers for the options that have no one-letter form.
enum LongOnly : int { kData = 256, kPort, kTls, kMaxUpload, kLog, kFault, kHashPassword, kVersion };

// getopt_long also takes any unambiguous abbreviation of these (--max).
const option kLongOptions[] = {
    {"data", required_argument, nullptr, kData},
    {"port", required_argument, nullptr, kPort},
    {"tls", required_argument, nullptr, kTls},
    {"max-upload", required_argument, nullptr, kMaxUpload},
    {"log", required_argument, nullptr, kLog},
    {"fault", required_argument, nullptr, kFault},
    {"hash-password", no_argument, nullptr, kHashPassword},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// "-" first: the arguments come back in their order, a non-option as 1, and
// argv is never reordered, so that --tls can take the element after its
// value; ":" next: a missing value comes back as ':', not as a printed message.
constexpr const char* kShortOptions = "-:h";

std::string LongName(int value) {
    for (const option& o : kLongOptions)
        if (o.name && o.val == value) return std::string("--") + o.name;
    return {};
}

// The message for an argument getopt_long did not take.
std::string Refusal(int optionChar, std::string_view arg) {
    if (optionChar == 'h' || optionChar == kHashPassword || optionChar == kVersion) return LongName(optionChar) + " takes no value";
    if (optionChar != 0) return "unknown argument \"-" + std::string(1, static_cast<char>(optionChar)) + "\"";
    const std::string_view name = arg.substr(2, arg.find('=') - 2);
    int matches = 0;
    for (const option& o : kLongOptions)
        if (o.name && std::string_view(o.name).starts_with(name)) ++matches;
    if (matches > 1) return "--" + std::string(name) + " is ambiguous";
    return "unknown argument \"" + std::string(arg) + "\"";
}

}  // namespace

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
    // getopt_long keeps its place in globals: optind 0 starts a new parse.
    optind = 0;
    opterr = 0;
    for (int c; (c = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr)) != -1;) {
        const std::string_view value = optarg ? optarg : "";
        switch (c) {
        case 'h':
            options.help = true;
            break;
        case kVersion:
            options.version = true;
            break;
        case kHashPassword:
            options.hashPassword = true;
            break;
        case kData:
            options.dataFolder = value;
            break;
        case kPort: {
            const auto port = Text::ToNumber(value, 0, 65535);
            options.port = port.value_or(0);
            if (!port) {
                error = "--port needs a number from 0 to 65535";
                return false;
            }
            break;
        }
        case kTls:
            // The key is the argument after the certificate: getopt_long takes
            // one value per option, and in the in-order mode the next element
            // may be taken by moving optind past it.
            if (optind >= argc) {
                error = "--tls needs two values";
                return false;
            }
            options.tlsCertificate = value;
            options.tlsKey = argv[optind++];
            break;
        case kMaxUpload: {
            const auto bytes = Text::ToNumber<std::uint64_t>(value, 1);
            options.maxUpload = bytes.value_or(0);
            if (!bytes) {
                error = "--max-upload needs a number of bytes above 0";
                return false;
            }
            break;
        }
        case kLog:
            options.logFile = value;
            break;
        case kFault:
            options.fault = value;
            break;
        case ':':
            error = LongName(optopt) + (optopt == kTls ? " needs two values" : " needs a value");
            return false;
        case 1:  // the server takes no argument that is not an option
            error = "unknown argument \"" + std::string(value) + "\"";
            return false;
        default:
            error = Refusal(optopt, argv[optind - 1]);
            return false;
        }
    }
    if (optind < argc) {  // after "--"
        error = "unknown argument \"" + std::string(argv[optind]) + "\"";
        return false;
    }
    if (!options.help && !options.version && !options.hashPassword && options.dataFolder.empty()) {
        error = "--data DIR is required";
        return false;
    }
    if (options.logFile.empty()) options.logFile = options.dataFolder / "access.log";
    return true;
}

}  // namespace qlserver
