#pragma once
// A self-signed certificate for 127.0.0.1 and localhost, made fresh for a test
// run, so that no private key is kept in the repository. The certificate is
// its own authority: a client trusts it by using the certificate file as its
// CA file.
#include <filesystem>
#include <string>

namespace qltest {

class TestCertificate {
public:
    // Writes the certificate and its private key as PEM files; false with a
    // message on failure.
    static bool Write(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile,
                      std::string& error);
};

}  // namespace qltest
