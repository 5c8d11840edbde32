#pragma once
// The plug-in's requests against one qlserver per suite, started on a copy of
// the sample data with one more user, "quoter", whose password holds
// characters that are reserved in a query string.
#include <string>

#include "quillonui/net/QLConnection.h"
#include "tests/connection/ConnectionTest.h"
#include "tests/support/SuiteServer.h"

class QlServerRequestsTest : public ConnectionTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite() { server_.Stop(); }
    void SetUp() override;

    static qltest::QlServerInstance& Server() { return *server_; }
    static std::string BaseUrl() { return server_->Process().BaseUrl(); }

    static constexpr const char* kQuoterPassword = "p&ss#w%rd+x";

    // The requests with no proxy.
    static bool16 Download(const std::string& user, const std::string& password, int16& authenticated,
                           const std::string& url = BaseUrl());
    static void ChangeStatus(int32 project, const std::string& pages, const std::string& status);
    static int32 NewProject(const std::string& user, const std::string& password, int32 group,
                            const std::string& pages, const std::string& name);

    // Arms a qlserver fault for the next request to `path`.
    static void ArmFault(const std::string& mode, const std::string& path);
    // The access log's last line for a request to `path`.
    static std::string LastLogLine(const std::string& path);

private:
    static inline qltest::SuiteServer server_;
};
