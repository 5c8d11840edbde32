/*
 * Keeps the installed idle tasks in an unsorted vector, one entry per task holding its due time
 * and a stamp that is new for each installation or reinstallation. Install and Uninstall keep one
 * reference per entry. RunPass copies the entries due now into pass_, sorts them by due time and
 * then stamp, and runs each one whose stamp is still installed. It then reschedules or uninstalls
 * that task according to the delay the task answers. RunIdle repeats passes until its end time,
 * advancing the virtual clock or sleeping until the next due time. The running_ flag makes nested
 * RunDue and RunIdle calls return 0.
 */
#include "host/app/IdleScheduler.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "host/sdk/InterfacePtr.h"

namespace {

// The time left until a fixed end on the scheduler's clock.
class DeadlineTimer final : public IdleTimer {
public:
    // The timer refers to the scheduler's clock rather than copying it, so each call reads the
    // current time. RunPass creates it on its own stack frame.
    DeadlineTimer(const HostClock& clock, int64 end) : clock_(clock), end_(end) {}
    uint32 operator()() const override {
        const int64 left = end_ - clock_.TickMilliseconds();
        // With end_ 1000, a reading of 400 answers 600 and a reading of 1200 answers 0. A negative
        // time left never wraps into a large unsigned value.
        return left <= 0 ? 0u : static_cast<uint32>(std::min<int64>(left, 0xFFFFFFFEu));
    }

private:
    const HostClock& clock_;
    int64 end_;
};

// Due time decides first. On a tie the lower stamp wins, so with two tasks due at 50 and stamps 3
// and 7, the task stamped 3 runs first. Stamps grow with every install, so that is the earlier
// (re)installation.
bool EarlierThan(const auto& a, const auto& b) { return a.due != b.due ? a.due < b.due : a.stamp < b.stamp; }

}  // namespace

IdleScheduler::~IdleScheduler() { Clear(); }

void IdleScheduler::Install(IIdleTask* task, uint32 delayMs) {
    if (!task) return;
    // Reinstalling an installed task moves its due time and gives it a new stamp but takes no
    // second reference. A pass that began before the reinstall then skips the task, because its
    // old stamp is gone.
    const int64 due = clock_.TickMilliseconds() + delayMs;
    if (auto it = FindByTask(task); it != tasks_.end()) {
        it->due = due;
        it->stamp = nextStamp_++;
        return;
    }
    task->AddRef();
    tasks_.push_back(Entry{task, due, nextStamp_++});
}

void IdleScheduler::Uninstall(IIdleTask* task) {
    auto it = FindByTask(task);
    if (it == tasks_.end()) return;
    // The entry leaves the vector before its reference is released, so tasks_ no longer holds the
    // pointer when that reference goes.
    IIdleTask* held = it->task;
    tasks_.erase(it);
    held->Release();
}

bool IdleScheduler::IsInstalled(const IIdleTask* task) const { return FindByTask(task) != tasks_.end(); }

void IdleScheduler::Clear() {
    std::vector<Entry> gone;
    // Swapping first leaves tasks_ empty while the references are released. Any Install or
    // Uninstall made during a release therefore sees an empty list.
    gone.swap(tasks_);
    for (const Entry& e : gone) e.task->Release();
}

IdleScheduler::Entry* IdleScheduler::FindByStamp(uint64 stamp) {
    for (Entry& e : tasks_)
        if (e.stamp == stamp) return &e;
    return nullptr;
}

std::vector<IdleScheduler::Entry>::iterator IdleScheduler::FindByTask(const IIdleTask* task) {
    return std::find_if(tasks_.begin(), tasks_.end(), [task](const Entry& e) { return e.task == task; });
}

std::vector<IdleScheduler::Entry>::const_iterator IdleScheduler::FindByTask(const IIdleTask* task) const {
    return std::find_if(tasks_.begin(), tasks_.end(), [task](const Entry& e) { return e.task == task; });
}

bool IdleScheduler::NextDue(int64& due) const {
    if (tasks_.empty()) return false;
    due = tasks_.front().due;
    // tasks_ is not sorted, so the whole vector is scanned.
    for (const Entry& e : tasks_) due = std::min(due, e.due);
    return true;
}

int32 IdleScheduler::RunDue() { return RunPass(clock_.TickMilliseconds()); }

int32 IdleScheduler::RunPass(int64 periodEnd) {
    if (running_) return 0;
    running_ = true;
    struct Done {
        bool& running;
        // The guard clears running_ on every way out of the pass, exceptions included.
        ~Done() { running = false; }
    } done{running_};
    const int64 now = clock_.TickMilliseconds();
    pass_.clear();
    for (const Entry& e : tasks_)
        if (e.due <= now) pass_.push_back(e);
    std::sort(pass_.begin(), pass_.end(), [](const Entry& a, const Entry& b) { return EarlierThan(a, b); });

    // The foreground state is read once and passed to every run of the pass.
    const uint32 flags = state_.IsActive() ? 0u : IIdleTask::kAppInBackground;
    DeadlineTimer timer(clock_, periodEnd);
    int32 runs = 0;
    for (const Entry& due : pass_) {
        // Still installed as it was when the pass began?
        if (!FindByStamp(due.stamp)) continue;
        due.task->AddRef();
        // The extra reference is handed to the InterfacePtr. It keeps the boss alive if the task
        // uninstalls itself inside RunTask and the scheduler's own reference is released.
        InterfacePtr<IIdleTask> task(due.task);  // keeps the boss while it runs
        const uint32 delay = task->RunTask(flags, &timer);
        ++runs;
        // The task may have uninstalled or reinstalled itself meanwhile.
        Entry* entry = FindByStamp(due.stamp);
        if (!entry) continue;
        if (delay == IIdleTask::kEndOfTime) {
            Uninstall(entry->task);
            continue;
        }
        // The delay counts from the end of the run: a run ending at 1000 that answers 250 is due
        // at 1250.
        entry->due = clock_.TickMilliseconds() + delay;
    }
    pass_.clear();
    return runs;
}

int32 IdleScheduler::RunIdle(uint32 hostMilliseconds) {
    if (running_) return 0;
    // The end is fixed once, so every pass's timer counts down to the same moment.
    const int64 end = clock_.TickMilliseconds() + hostMilliseconds;
    int32 runs = 0;
    for (;;) {
        runs += RunPass(end);
        const int64 now = clock_.TickMilliseconds();
        if (now >= end) break;
        int64 next = end;
        // The next stop lies between now + 1 and the end. With now 100, end 500 and a task already
        // due at 90, the next stop is 101. With no tasks installed it is the end itself.
        if (NextDue(next)) next = std::clamp(next, now + 1, end);
        if (clock_.IsVirtual()) {
            clock_.AdvanceMilliseconds(next - now);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(next - now));
        }
    }
    return runs;
}

std::vector<IdleScheduler::TaskInfo> IdleScheduler::List() const {
    // The sort works on a copy, so tasks_ keeps its installation order.
    std::vector<Entry> sorted = tasks_;
    std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return EarlierThan(a, b); });
    const int64 now = clock_.TickMilliseconds();
    std::vector<TaskInfo> out;
    // An overdue task shows a negative dueInMs.
    for (const Entry& e : sorted) out.push_back(TaskInfo{e.task->TaskName(), e.due - now});
    return out;
}
