#include "qlhost/console/ProgressPrinter.h"

#include "qlhost/console/Console.h"
#include "qlhost/console/OneLine.h"

void ProgressPrinter::Open(uint64 id, const PMString& title, int32 rangeMin, int32 rangeMax) {
    std::lock_guard g(lock_);
    bars_[id] = Bar{title.GetUTF8String(), rangeMin, rangeMax, rangeMin};
}

void ProgressPrinter::SetPosition(uint64 id, int32 position) {
    std::lock_guard g(lock_);
    if (auto it = bars_.find(id); it != bars_.end()) it->second.position = position;
}

void ProgressPrinter::SetTaskText(uint64, const PMString&) {}

void ProgressPrinter::Close(uint64 id) {
    Bar bar;
    {
        std::lock_guard g(lock_);
        auto it = bars_.find(id);
        if (it == bars_.end()) return;
        bar = std::move(it->second);
        bars_.erase(it);
    }
    if (!IsEnabled()) return;
    std::string line = "progress: ";
    if (!bar.title.empty()) line += OneLine(bar.title) + " ";
    line += "[" + std::to_string(bar.position) + "/";
    if (bar.rangeMin != 0) line += std::to_string(bar.rangeMin) + "..";
    line += std::to_string(bar.rangeMax) + "]";
    console_.Line(line);
}
