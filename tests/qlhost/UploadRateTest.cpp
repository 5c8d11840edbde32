// The rate and the time left that qlhost shows for an upload, from byte
// counts at given times, and their texts.
#include <gtest/gtest.h>

#include "qlhost/console/UploadRate.h"

namespace {

using namespace std::chrono_literals;
using Clock = UploadRate::Clock;

TEST(UploadRateTest, RateAndTimeLeftFollowTheLastSecondsOfCounts) {
    const Clock::time_point t0{};
    UploadRate rate;
    EXPECT_FALSE(rate.BytesPerSecond());
    rate.Add(t0, 0);
    rate.Add(t0 + 100ms, 100'000);
    EXPECT_FALSE(rate.BytesPerSecond()) << "too short a span to measure";
    EXPECT_FALSE(rate.TimeLeft(1'000'000));
    rate.Add(t0 + 1s, 1'000'000);
    ASSERT_TRUE(rate.BytesPerSecond());
    EXPECT_DOUBLE_EQ(*rate.BytesPerSecond(), 1'000'000.0);
    EXPECT_EQ(rate.TimeLeft(10'000'000), std::chrono::seconds(9));
    EXPECT_EQ(rate.TimeLeft(1'000'000), std::chrono::seconds(0));

    // The link slows down: after the window only the slow part counts.
    for (int s = 2; s <= 10; ++s) rate.Add(t0 + std::chrono::seconds(s), 1'000'000 + (s - 1) * 100'000);
    ASSERT_TRUE(rate.BytesPerSecond());
    EXPECT_NEAR(*rate.BytesPerSecond(), 100'000.0, 1.0);
    EXPECT_EQ(rate.TimeLeft(2'000'000), std::chrono::seconds(1)) << "100 000 bytes left, rounded up";

    // A stall: no bytes for the whole window.
    for (int s = 11; s <= 16; ++s) rate.Add(t0 + std::chrono::seconds(s), 1'900'000);
    EXPECT_EQ(rate.BytesPerSecond(), 0.0);
    EXPECT_FALSE(rate.TimeLeft(2'000'000)) << "no time left at no rate";

    // A count lower than the last one is an upload that starts again.
    rate.Add(t0 + 17s, 0);
    EXPECT_FALSE(rate.BytesPerSecond());
}

TEST(UploadRateTest, Texts) {
    EXPECT_EQ(UploadRate::Bytes(0), "0 B");
    EXPECT_EQ(UploadRate::Bytes(999), "999 B");
    EXPECT_EQ(UploadRate::Bytes(1000), "1.0 KB");
    EXPECT_EQ(UploadRate::Bytes(12'400'000), "12.4 MB");
    EXPECT_EQ(UploadRate::Bytes(40e9), "40.0 GB");
    EXPECT_EQ(UploadRate::Bytes(5e18), "5000000.0 TB");
    EXPECT_EQ(UploadRate::Duration(0s), "0:00");
    EXPECT_EQ(UploadRate::Duration(21s), "0:21");
    EXPECT_EQ(UploadRate::Duration(725s), "12:05");
    EXPECT_EQ(UploadRate::Duration(3723s), "1:02:03");
    EXPECT_EQ(UploadRate::Duration(-5s), "0:00");

    const Clock::time_point t0{};
    UploadRate rate;
    EXPECT_EQ(rate.Describe(0, 0), "") << "nothing while the size is unknown";
    rate.Add(t0, 0);
    EXPECT_EQ(rate.Describe(0, 40'000'000), "  0 B of 40.0 MB");
    rate.Add(t0 + 10s, 12'400'000);
    EXPECT_EQ(rate.Describe(12'400'000, 40'000'000), "  12.4 MB of 40.0 MB  1.2 MB/s  0:23 left");

    // Every byte sent: the server's answer is awaited, and the rate, which
    // would only fall from here, is not shown.
    rate.Add(t0 + 20s, 40'000'000);
    EXPECT_EQ(rate.Describe(40'000'000, 40'000'000), "  40.0 MB of 40.0 MB  waiting for the server's answer");
    rate.Add(t0 + 25s, 40'000'000);
    EXPECT_EQ(rate.Describe(40'000'000, 40'000'000), "  40.0 MB of 40.0 MB  waiting for the server's answer");
}

}  // namespace
