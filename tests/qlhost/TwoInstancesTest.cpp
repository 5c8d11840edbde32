// Two qlhost processes sharing one settings file, each changing its own
// fields at the same time: neither loses the other's changes.
#include <algorithm>
#include <thread>

#include "QLHostTest.h"

namespace {

class TwoInstancesTest : public QLHostTest {};

// A script that sets FIELD to PREFIX1 ... PREFIXn, idling between the sets
// so that the two processes' writes interleave.
std::string Sets(const std::string& field, const std::string& prefix, int n) {
    std::string script;
    for (int i = 1; i <= n; ++i) script += "prefs set " + field + " " + prefix + std::to_string(i) + "\nidle 2\n";
    return script + "prefs\n";
}

TEST_F(TwoInstancesTest, ConcurrentChangesOfDifferentFieldsAreAllKept) {
    constexpr int kSets = 40;
    // A file both start from, with a value neither touches.
    ASSERT_EQ(RunScript("prefs set DefaultStatus Approved\n").status, 0);

    qltest::ProcessResult first, second;
    std::thread a([&] { first = Run({}, Sets("UserName", "jane", kSets) + Sets("FTPPort", "", kSets)); });
    std::thread b([&] { second = Run({}, Sets("FTPHost", "ftp", kSets) + Sets("ProxyPort", "", kSets)); });
    a.join();
    b.join();
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(first.out.find("could not be saved"), std::string::npos) << first.out;
    EXPECT_EQ(second.out.find("could not be saved"), std::string::npos) << second.out;

    // A third process reads what both left.
    const std::string n = std::to_string(kSets);
    const auto prefs = qltest::Lines(RunScript("prefs\n").out);
    const auto has = [&](const std::string& line) {
        return std::find(prefs.begin(), prefs.end(), line) != prefs.end();
    };
    for (const std::string& line : {"UserName = jane" + n, "FTPHost = ftp" + n, "FTPPort = " + n, "ProxyPort = " + n,
                                   std::string("DefaultStatus = Approved")})
        EXPECT_TRUE(has(line)) << line << " missing from:\n" << RunScript("prefs\n").out;
}

}  // namespace
