#pragma once
// The rate and the time left of a running upload, from the byte counts the
// plug-in reports and the times they were read at (the caller's clock, so
// that tests give the times). The rate is measured over the last few seconds,
// so that it follows a transfer that speeds up or slows down.
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

class UploadRate {
public:
    using Clock = std::chrono::steady_clock;

    // Takes the bytes sent so far at `now`; an earlier count than the last
    // (an upload that starts again) starts the measure afresh.
    void Add(Clock::time_point now, int64_t bytesDone);
    // Bytes a second; nothing until two counts lie far enough apart.
    std::optional<double> BytesPerSecond() const;
    // The time the rest of `total` takes at the current rate; nothing while
    // the rate is unknown or zero.
    std::optional<std::chrono::seconds> TimeLeft(int64_t total) const;

    // "12.4 MB", "512 B", "3.0 KB" (1 KB = 1000 bytes).
    static std::string Bytes(double bytes);
    // "0:21", "12:05", "1:02:03".
    static std::string Duration(std::chrono::seconds time);
    // "  12.4 MB of 40.0 MB  1.3 MB/s  0:21 left": what is known of it; ""
    // while the total is not known; once every byte is sent,
    // "  40.0 MB of 40.0 MB  waiting for the server's answer".
    std::string Describe(int64_t done, int64_t total) const;

    // How far back the rate looks.
    static constexpr std::chrono::seconds kWindow{5};
    // The shortest span a rate is measured over.
    static constexpr std::chrono::milliseconds kMinSpan{200};

private:
    struct Sample {
        Clock::time_point time;
        int64_t bytes;
    };
    std::deque<Sample> samples_;
};
