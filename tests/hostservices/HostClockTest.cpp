// The host clock, real and virtual, as IDTime reads it.
#include <chrono>
#include <ctime>
#include <thread>

#include "HostServicesFixture.h"
#include "host/sdk/IDTime.h"

namespace hostservicestest {
namespace {

// One civil time split into its fields. The defaulted == compares all six fields, and << prints
// them in gtest failure messages.
struct Reading {
    int32 year, month, day, hour, minute, second;
    friend bool operator==(const Reading&, const Reading&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Reading& r) {
        return os << r.year << "-" << r.month << "-" << r.day << " " << r.hour << ":" << r.minute << ":" << r.second;
    }
};

Reading Read(const IDTime& t) {
    Reading r{};
    t.GetDate(r.year, r.month, r.day);
    t.GetTime(r.hour, r.minute, r.second);
    return r;
}

// CurrentTime reads the host clock, which is the virtual one whenever a test has set it.
Reading Now() {
    IDTime t;
    t.CurrentTime();
    return Read(t);
}

using HostClockTest = HostServicesTest;

TEST_F(HostClockTest, VirtualClockIsSetAndAdvanced) {
    HostClock& clock = Services().GetClock();
    ASSERT_TRUE(clock.SetVirtual(2024, 2, 28, 23, 59, 58));
    EXPECT_TRUE(clock.IsVirtual());
    EXPECT_EQ(Now(), (Reading{2024, 2, 28, 23, 59, 58}));
    ASSERT_TRUE(clock.AdvanceSeconds(3));
    // 23:59:58 plus 3 s crosses midnight. Because 2024 is a leap year, the next day is February 29
    // and not March 1.
    EXPECT_EQ(Now(), (Reading{2024, 2, 29, 0, 0, 1})) << "a leap day follows";
    ASSERT_TRUE(clock.AdvanceSeconds(86400));
    EXPECT_EQ(Now(), (Reading{2024, 3, 1, 0, 0, 1}));
    ASSERT_TRUE(clock.SetVirtualTimeOfDay(9, 5, 7));
    EXPECT_EQ(Now(), (Reading{2024, 3, 1, 9, 5, 7})) << "the date stays";

    // Refused settings change nothing.
    EXPECT_FALSE(clock.SetVirtual(2023, 2, 29, 12, 0, 0));
    // February 29 does not exist in 2023, and month 13 is out of range. Neither call moves the
    // clock, so it still reads March 1, 09:05:07.
    EXPECT_FALSE(clock.SetVirtual(2024, 13, 1, 12, 0, 0));
    EXPECT_FALSE(clock.SetVirtualTimeOfDay(24, 0, 0));
    EXPECT_FALSE(clock.SetVirtualTimeOfDay(12, 60, 0));
    EXPECT_FALSE(clock.AdvanceMilliseconds(-1));
    EXPECT_EQ(Now(), (Reading{2024, 3, 1, 9, 5, 7}));
}

TEST_F(HostClockTest, SchedulerTimeOnlyMovesForward) {
    HostClock& clock = Services().GetClock();
    // TickMilliseconds is the scheduler's count, kept apart from the civil date. Setting the date
    // backwards to 2001 leaves it at `atSet`, and only an advance or real time passing moves it.
    const int64 start = clock.TickMilliseconds();
    ASSERT_TRUE(clock.SetVirtual(2030, 6, 1, 12, 0, 0));
    const int64 atSet = clock.TickMilliseconds();
    EXPECT_GE(atSet, start);
    ASSERT_TRUE(clock.SetVirtual(2001, 1, 1, 0, 0, 0));
    EXPECT_EQ(clock.TickMilliseconds(), atSet) << "setting the date is not time passing";
    ASSERT_TRUE(clock.AdvanceMilliseconds(1500));
    EXPECT_EQ(clock.TickMilliseconds(), atSet + 1500);
    clock.UseReal();
    EXPECT_GE(clock.TickMilliseconds(), atSet + 1500);
}

TEST_F(HostClockTest, RealClockIsTheSystemsLocalTime) {
    HostClock& clock = Services().GetClock();
    ASSERT_TRUE(clock.SetVirtual(2001, 1, 1, 0, 0, 0));
    clock.UseReal();
    EXPECT_FALSE(clock.IsVirtual());
    // Once the real clock is in use, advancing by hand is refused.
    EXPECT_FALSE(clock.AdvanceSeconds(10)) << "a real clock is not moved by hand";

    // Turns a time_t into the same fields as Read, in local time, with the year and month moved
    // from tm's offsets.
    auto reading = [](std::time_t when) {
        std::tm local{};
        localtime_r(&when, &local);
        return Reading{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour,        local.tm_min,     local.tm_sec};
    };
    // The real clock is the system clock (std::chrono::system_clock) in local
    // time, so the reading is bracketed by two readings of that same clock.
    // (std::time may come from a coarser clock that still tells the earlier
    // second when the system clock has already passed into the next.)
    const auto systemSeconds = [] {
        return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    };
    const std::time_t before = systemSeconds();
    IDTime t;
    t.CurrentTime();
    const std::time_t after = systemSeconds();
    const Reading read = Read(t);
    // A second may tick over between the two system readings, so the host clock may match either
    // one.
    EXPECT_TRUE(read == reading(before) || read == reading(after)) << read;
}

TEST_F(HostClockTest, OtherThreadsReadTheClockWhileItIsAdvanced) {
    HostClock& clock = Services().GetClock();
    ASSERT_TRUE(clock.SetVirtual(2024, 1, 1, 0, 0, 0));
    // Only the reader thread writes `ordered`, and the main thread reads it after join, so the two
    // never touch it at the same time.
    bool ordered = true;
    std::thread reader([&] {
        IDTime last;
        last.CurrentTime();
        for (int i = 0; i < 20000; ++i) {
            IDTime now;
            now.CurrentTime();
            ordered = ordered && now >= last;
            last = now;
        }
    });
    // Each 1 ms advance races with the reader's CurrentTime calls, and successive readings must
    // never compare as earlier.
    for (int i = 0; i < 20000; ++i) clock.AdvanceMilliseconds(1);
    reader.join();
    EXPECT_TRUE(ordered) << "readings never go back";
}

// Milliseconds count from 1970-01-01 00:00:00 local time. For 2000-02-29 12:30:15 that is 11016
// days × 86400 + 45015 s = 951827415 s.
TEST(IDTimeTest, CivilTimesConvertBothWays) {
    struct Case {
        Reading r;
        int64 ms;
    };
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},
        {{1969, 12, 31, 23, 59, 59}, -1000},
        {{2000, 2, 29, 12, 30, 15}, 951827415000},
        {{9999, 12, 31, 23, 59, 59}, 253402300799000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        IDTime t;
        ASSERT_TRUE(IDTime::FromLocal(c.r.year, c.r.month, c.r.day, c.r.hour, c.r.minute, c.r.second, t));
        EXPECT_EQ(t.GetLocalMilliseconds(), c.ms);
        // Adding 999 ms keeps the same second even below zero: -1000 + 999 = -1 reads as
        // 1969-12-31 23:59:59. So the value is floored, not cut toward zero.
        EXPECT_EQ(Read(IDTime(c.ms + 999)), c.r) << "milliseconds do not round up";
    }
    IDTime t(5);
    // Year 0 and April 31 are refused, and `t` keeps its earlier 5 ms.
    EXPECT_FALSE(IDTime::FromLocal(0, 1, 1, 0, 0, 0, t));
    EXPECT_FALSE(IDTime::FromLocal(2021, 4, 31, 0, 0, 0, t));
    EXPECT_EQ(t.GetLocalMilliseconds(), 5);
}

}  // namespace
}  // namespace hostservicestest
