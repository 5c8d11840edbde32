#include "tests/qlserver/QlServerSuite.h"

#include <fstream>

void QlServerSuite::SetUpTestSuite() {
    server_.Start({}, [](const std::filesystem::path& data) {
        // A plain (unhashed) password, percent-encoded in users.txt.
        std::ofstream(data / "users.txt", std::ios::app) << "quoter p%26ss=w%20rd+%25 view,create\n";
    });
}
