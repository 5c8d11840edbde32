// The access log: one line per request with the client detail headers and
// never a password.
#include <gtest/gtest.h>

#include "tests/qlserver/QlServerSuite.h"

namespace {

// Uses the server that the shared suite runs; each request here adds lines read back through
// LogLines().
class AccessLogTest : public QlServerSuite {};

TEST_F(AccessLogTest, LineHoldsTargetStatusAndClientHeadersButNoPassword) {
    // The order in which the client sends its detail lines.
    const std::vector<std::string> headers = {
        "OS: MacBookPro18,3",
        "ScreenResolution: Not able to detect the screen resolution",
        "UserName: Dana Designer",
        "WorkStation: studio-7",
        "CPUDetails: Unable to determine the processor name, No. of Processors = 8, Speed = speed can't be detected",
        "RAM: 16 GB",
        "CSType: CS5",
        "InDesignVersion: 7.0",
        "X-Other: not logged",
    };
    // The password value is percent-encoded (%2B); no line of the log may hold "s3cret", whether
    // encoded or decoded.
    const auto reply = Server().Get("/indd_xml.asp?username=designer&password=s3cret%2Bpass&getupdate=1", headers);
    ASSERT_EQ(reply.status, 200);

    // The fields are separated by tabs: method, target with each password value replaced by ***,
    // status, "-", then the client detail headers in a fixed order. In that order InDesignVersion
    // comes third, not in the order they were sent. X-Other is not in the set and is left out.
    const std::string expected =
        "\tGET\t/indd_xml.asp?username=designer&password=***&getupdate=1\t200\t-"
        "\tOS: MacBookPro18,3\tScreenResolution: Not able to detect the screen resolution\tInDesignVersion: 7.0"
        "\tUserName: Dana Designer\tWorkStation: studio-7"
        "\tCPUDetails: Unable to determine the processor name, No. of Processors = 8, Speed = speed can't be detected"
        "\tRAM: 16 GB\tCSType: CS5";
    const auto lines = Server().LogLines();
    ASSERT_FALSE(lines.empty());
    const std::string& line = lines.back();
    ASSERT_GT(line.size(), 20u);
    // The first 20 characters hold the time stamp, which changes from run to run, so only the rest
    // is compared.
    EXPECT_EQ(line.substr(20), expected) << "after the time stamp";
    // Checks every logged line, not just this request's, for the password and the header that is
    // not logged.
    for (const auto& other : lines) {
        EXPECT_EQ(other.find("s3cret"), std::string::npos) << other;
        EXPECT_EQ(other.find("not logged"), std::string::npos) << other;
    }
}

TEST_F(AccessLogTest, EveryPasswordParameterIsMasked) {
    // Masking matches the parameter name in any letter case and after percent-decoding (pass%77ord
    // decodes to password). The name itself is logged as it was sent.
    ASSERT_EQ(Server().Get("/indd_api.asp?action=ValidateSession&Password=one&username=designer&pass%77ord=two").status,
              200);
    const std::string line = Server().LogLines().back();
    EXPECT_NE(line.find("\t/indd_api.asp?action=ValidateSession&Password=***&username=designer&pass%77ord=***\t"),
              std::string::npos)
        << line;
}

}  // namespace
