#pragma once
// A progress bar over a range, shown while the object lives. Every bar goes
// to the progress sink the host (or a test) installs.
#include "host/sdk/PMString.h"

class RangeProgressBar {
public:
    RangeProgressBar(const PMString& title, int32 rangeMin, int32 rangeMax);
    ~RangeProgressBar();
    RangeProgressBar(const RangeProgressBar&) = delete;
    RangeProgressBar& operator=(const RangeProgressBar&) = delete;

    void SetPosition(int32 position);
    int32 GetPosition() const { return position_; }
    void SetTaskText(const PMString& text);

private:
    uint64 id_;
    int32 position_;
};

class IProgressSink {
public:
    virtual ~IProgressSink() = default;
    // `title` is already translated.
    virtual void Open(uint64 id, const PMString& title, int32 rangeMin, int32 rangeMax) = 0;
    virtual void SetPosition(uint64 id, int32 position) = 0;
    virtual void SetTaskText(uint64 id, const PMString& text) = 0;
    virtual void Close(uint64 id) = 0;
};

// Installs the sink (not owned); null removes it. Answers the previous one.
IProgressSink* SetProgressSink(IProgressSink* sink);
