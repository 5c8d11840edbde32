#pragma once
// The host's idle tasks (IIdleTask): the installed tasks, each with the time
// on the host clock's scheduler time (HostClock::TickMilliseconds) when it is
// due next, run on the caller's thread (the host's main thread) when the host
// is idle.
//
//   RunDue()        runs every task due now, once each, in the order they
//                   became due (then of installation);
//   RunIdle(ms)     idles for `ms` milliseconds of host time, running tasks as
//                   they come due, up to and including the end of the period:
//                   on the virtual clock by advancing it from one due time to
//                   the next (time does not pass otherwise), on the real clock
//                   by sleeping in between.
//
// A task's next run is due its answered delay after its run; kEndOfTime
// uninstalls it. A task answering 0 runs again at the next pass; RunIdle on
// the virtual clock lets 1 ms pass between passes so that such a task cannot
// hold the clock still. Tasks may install and uninstall tasks (themselves
// included) while they run: a task uninstalled before its turn does not run,
// and a task installed or reinstalled during a pass waits for a later pass.
// Each run passes IIdleTask::kAppInBackground while the application is not
// active.
//
// The scheduler holds a reference to each installed task's boss. A pass
// costs a scan of the installed tasks and allocates nothing once warm.
// Calls made from inside a running task to RunDue or RunIdle do nothing.
// Main thread only.
#include <vector>

#include "host/app/ApplicationState.h"
#include "host/app/HostClock.h"
#include "host/sdk/IIdleTask.h"

class IdleScheduler {
public:
    IdleScheduler(HostClock& clock, const ApplicationState& state) : clock_(clock), state_(state) {}
    ~IdleScheduler();
    IdleScheduler(const IdleScheduler&) = delete;
    IdleScheduler& operator=(const IdleScheduler&) = delete;

    void Install(IIdleTask* task, uint32 delayMs);
    void Uninstall(IIdleTask* task);
    bool IsInstalled(const IIdleTask* task) const;
    // Uninstalls every task (the host does this before it unloads plug-ins).
    void Clear();

    // Answers the number of task runs.
    int32 RunDue();
    int32 RunIdle(uint32 hostMilliseconds);

    struct TaskInfo {
        PMString name;
        int64 dueInMs;  // from now on the scheduler time; <= 0 when due
    };
    // The installed tasks in the order they are due.
    std::vector<TaskInfo> List() const;
    int32 TaskCount() const { return static_cast<int32>(tasks_.size()); }

private:
    struct Entry {
        IIdleTask* task;  // holds a reference
        int64 due;
        uint64 stamp;     // new for every installation
    };
    Entry* FindByStamp(uint64 stamp);
    std::vector<Entry>::iterator FindByTask(const IIdleTask* task);
    std::vector<Entry>::const_iterator FindByTask(const IIdleTask* task) const;
    // Runs the tasks due now; their timer answers the time left until periodEnd.
    int32 RunPass(int64 periodEnd);
    // The earliest due time, or false when no task is installed.
    bool NextDue(int64& due) const;

    HostClock& clock_;
    const ApplicationState& state_;
    std::vector<Entry> tasks_;
    std::vector<Entry> pass_;  // the tasks of the running pass (kept for its capacity)
    uint64 nextStamp_ = 1;
    bool running_ = false;
};
