#pragma once
// Follows the host's progress bars. Silent unless switched on; then each bar
// prints one line when it closes:
//
//   progress: TITLE [POSITION/MAX]          (a bar over 0 to MAX)
//   progress: TITLE [POSITION/MIN..MAX]     (any other range)
//
// where POSITION is the bar's last position. May be called from any thread.
#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "host/sdk/RangeProgressBar.h"

class Console;

class ProgressPrinter final : public IProgressSink {
public:
    explicit ProgressPrinter(Console& console) : console_(console) {}

    // IProgressSink
    void Open(uint64 id, const PMString& title, int32 rangeMin, int32 rangeMax) override;
    void SetPosition(uint64 id, int32 position) override;
    void SetTaskText(uint64 id, const PMString& text) override;
    void Close(uint64 id) override;

    void SetEnabled(bool on) { enabled_.store(on); }
    bool IsEnabled() const { return enabled_.load(); }

private:
    struct Bar {
        std::string title;
        int32 rangeMin;
        int32 rangeMax;
        int32 position;
    };

    Console& console_;
    std::atomic<bool> enabled_{false};
    std::mutex lock_;
    std::map<uint64, Bar> bars_;
};
