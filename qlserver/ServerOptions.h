#pragma once
// The command line of qlserver.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace qlserver {

struct ServerOptions {
    std::filesystem::path dataFolder;
    int port = 0;  // 0: any free port
    std::optional<std::filesystem::path> tlsCertificate;
    std::optional<std::filesystem::path> tlsKey;
    std::uint64_t maxUpload = std::uint64_t{2} << 30;
    std::filesystem::path logFile;  // empty: dataFolder/access.log
    std::string fault;
    bool hashPassword = false;  // print the stored form of a password read from standard input
    bool help = false;
    bool version = false;  // --version

    // False with a message on a bad command line. Through getopt_long, whose
    // state is global: one parse at a time.
    static bool Parse(int argc, char** argv, ServerOptions& options, std::string& error);
    static const char* Usage();
};

}  // namespace qlserver
