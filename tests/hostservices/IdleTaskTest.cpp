// Idle tasks on the host's scheduler, on the virtual clock unless said.
#include <deque>
#include <functional>

#include "HostServicesFixture.h"
#include "host/sdk/CIdleTask.h"
#include "host/sdk/IApplicationState.h"
#include "host/sdk/IIdleTaskMgr.h"
#include "host/sdk/ISession.h"
#include "host/sdk/InterfacePtr.h"

namespace hostservicestest {
namespace {

// These ids are bound to TestTask in IdleTaskTest::SetUp, so creating kTestTaskBoss yields a
// TestTask behind IIdleTask.
constexpr ClassID kTestTaskBoss{0x9300};
constexpr ImplementationID kTestTaskImpl{0x9301};

// Answers the delays it is given (the last one again and again) and records
// when it ran; `onRun` lets a test act from inside RunTask.
class TestTask : public CIdleTask {
public:
    explicit TestTask(Boss* boss) : CIdleTask(boss) {}
    // The count is static and is never reset, so tests compare it with a value read beforehand
    // instead of with zero.
    ~TestTask() override { ++destroyed; }

    // Records three things for each run: the idle timer's answer (0xDEAD when no timer is passed),
    // the scheduler time since `origin` (-1 when no HostServices instance exists) and the flags.
    // It then runs `onRun`. The front delay is popped only while more than one is left, so the
    // last delay repeats. For example, {5, 20} answers 5, 20, 20 and so on, and an empty queue
    // answers 10.
    uint32 RunTask(uint32 appFlags, IdleTimer* timer) override {
        left.push_back(timer ? (*timer)() : 0xDEAD);
        HostServices* services = HostServices::Instance();
        runs.push_back(services ? services->GetClock().TickMilliseconds() - origin : -1);
        flags.push_back(appFlags);
        if (onRun) onRun();
        const uint32 delay = delays.empty() ? 10 : delays.front();
        if (delays.size() > 1) delays.pop_front();
        return delay;
    }
    PMString TaskName() override { return PMString(name); }

    std::string name = "test task";
    std::deque<uint32> delays;
    std::vector<int64> runs;  // scheduler times, from `origin`
    std::vector<uint32> flags;
    std::vector<uint32> left;  // what the idle timer answered
    std::function<void()> onRun;
    int64 origin = 0;
    static inline int destroyed = 0;
};

class IdleTaskTest : public HostServicesTest {
protected:
    // Every test starts on a virtual clock at 09:00:00, and `origin_` is the tick count at that
    // moment, so the run times a TestTask records start from 0.
    void SetUp() override {
        HostServicesTest::SetUp();
        auto& om = ObjectModel::Instance();
        om.RegisterFactory(MakeFactory<TestTask>(kTestTaskImpl, "kTestTaskImpl"));
        om.AddInterface(kTestTaskBoss, IIdleTask::kDefaultIID, kTestTaskImpl);
        ASSERT_TRUE(Services().GetClock().SetVirtual(2024, 5, 6, 9, 0, 0));
        origin_ = Services().GetClock().TickMilliseconds();
    }

    InterfacePtr<IIdleTask> MakeTask(const std::string& name, std::deque<uint32> delays) {
        InterfacePtr<IIdleTask> task(ObjectModel::Instance().CreateObject<IIdleTask>(kTestTaskBoss));
        TestTask* impl = Impl(task);
        impl->name = name;
        impl->delays = std::move(delays);
        impl->origin = origin_;
        return task;
    }
    // The tasks are made through the object model as IIdleTask, so this cast is how the tests
    // reach the recording fields.
    static TestTask* Impl(IIdleTask* task) { return dynamic_cast<TestTask*>(task); }
    IdleScheduler& Idle() { return Services().GetIdleScheduler(); }

    int64 origin_ = 0;
};

// Trace over the 1000 ms period. "fast" runs at 0, 10, …, 1000, which is 101 runs. "slow" runs
// once at 100, and its next run at 1100 falls outside the period. "varying" runs at 0, 0+5, 5+20
// and 25+50, and its kEndOfTime answer then removes it. That gives 101 + 1 + 4 runs.
TEST_F(IdleTaskTest, DelaysAreHonouredOnTheVirtualClock) {
    auto fast = MakeTask("fast", {10});
    auto slow = MakeTask("slow", {1000});
    auto varying = MakeTask("varying", {5, 20, 50, IIdleTask::kEndOfTime});
    fast->InstallTask(0);
    slow->InstallTask(100);
    varying->InstallTask(0);

    const int32 runs = Idle().RunIdle(1000);
    std::vector<int64> fastTimes;
    for (int64 t = 0; t <= 1000; t += 10) fastTimes.push_back(t);
    EXPECT_EQ(Impl(fast)->runs, fastTimes) << "every 10 ms, the end of the period included";
    // The timer answers the milliseconds left in the RunIdle period: 1000 at the start and 0 at
    // its last run.
    EXPECT_EQ(Impl(fast)->left.front(), 1000u) << "the whole period is left at its start";
    EXPECT_EQ(Impl(fast)->left.back(), 0u);
    EXPECT_EQ(Impl(slow)->runs, std::vector<int64>{100});
    EXPECT_EQ(Impl(varying)->runs, (std::vector<int64>{0, 5, 25, 75}));
    EXPECT_EQ(runs, 101 + 1 + 4);
    EXPECT_EQ(Services().GetClock().TickMilliseconds() - origin_, 1000);
    EXPECT_FALSE(Idle().IsInstalled(varying)) << "kEndOfTime uninstalls";

    // The clock's local time moved with it.
    IDTime now;
    now.CurrentTime();
    int32 h, m, s;
    now.GetTime(h, m, s);
    EXPECT_EQ((std::vector<int32>{h, m, s}), (std::vector<int32>{9, 0, 1}));

    // Only fast and slow are left. fast ran at 1000 and is due at 1010, slow is due at 1100, and
    // both are measured from the clock's 1000, so they are due in 10 and 100.
    const auto list = Idle().List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name.GetUTF8String(), "fast");
    EXPECT_EQ(list[0].dueInMs, 10);
    EXPECT_EQ(list[1].dueInMs, 100);
    fast->UninstallTask();
    slow->UninstallTask();
    EXPECT_EQ(Idle().TaskCount(), 0);
}

// c is due at 5, while b and a are due at 0. b was installed before a, so b runs first. After 10
// ms, c (due at 5) comes before b and a (due at 10), because the earlier due time wins.
TEST_F(IdleTaskTest, RunDueRunsWhatIsDueInOrderWithTheBackgroundFlag) {
    std::vector<std::string> order;
    auto a = MakeTask("a", {10});
    auto b = MakeTask("b", {10});
    auto c = MakeTask("c", {10});
    for (auto* t : {a.get(), b.get(), c.get()}) Impl(t)->onRun = [&order, t] { order.push_back(Impl(t)->name); };
    c->InstallTask(5);
    b->InstallTask(0);
    a->InstallTask(0);
    EXPECT_EQ(Idle().RunDue(), 2);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"})) << "same due time: installation order";
    EXPECT_EQ(Idle().RunDue(), 0) << "nothing is due until time passes";

    InterfacePtr<IApplicationState> state(GetExecutionContextSession(), UseDefaultIID());
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->IsActive());
    // With the application state inactive, each run in the next pass gets kAppInBackground in its
    // flags, as the recorded flag vectors show.
    Services().GetApplicationState().SetActive(false);
    EXPECT_FALSE(state->IsActive());
    ASSERT_TRUE(Services().GetClock().AdvanceMilliseconds(10));
    EXPECT_EQ(Idle().RunDue(), 3);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c", "b", "a"}));
    EXPECT_EQ(Impl(c)->flags, std::vector<uint32>{IIdleTask::kAppInBackground});
    EXPECT_EQ(Impl(a)->flags, (std::vector<uint32>{0, IIdleTask::kAppInBackground}));
    Idle().Clear();
}

TEST_F(IdleTaskTest, TasksInstallAndUninstallWhileTheyRun) {
    auto first = MakeTask("first", {10});
    auto victim = MakeTask("victim", {10});
    auto late = MakeTask("late", {10});
    // Inside a pass, a nested RunDue or RunIdle runs nothing and answers 0. A task uninstalled
    // before its turn is skipped, and one installed during the pass waits for the next pass.
    Impl(first)->onRun = [&] {
        victim->UninstallTask();
        late->InstallTask(0);
        EXPECT_EQ(Idle().RunDue(), 0) << "no pass inside a pass";
        EXPECT_EQ(Idle().RunIdle(100), 0);
    };
    first->InstallTask(0);
    victim->InstallTask(0);
    EXPECT_EQ(Idle().RunDue(), 1);
    EXPECT_TRUE(Impl(victim)->runs.empty()) << "uninstalled before its turn";
    EXPECT_TRUE(Impl(late)->runs.empty()) << "installed during the pass: waits for the next";
    Impl(first)->onRun = nullptr;
    // No time has passed. first answered a 10 ms delay, so only "late", installed at time 0 during
    // the previous pass, is due now.
    EXPECT_EQ(Idle().RunDue(), 1);
    EXPECT_EQ(Impl(late)->runs.size(), 1u);
    Idle().Clear();

    // A task that uninstalls itself while the scheduler holds the only
    // reference lives until its run is over.
    const int destroyedBefore = TestTask::destroyed;
    // Once the block closes, the scheduler holds the only reference. The destroyed count stays the
    // same until RunDue, and it rises by one only after the run in which the task uninstalled
    // itself.
    IIdleTask* self = nullptr;
    {
        auto task = MakeTask("self", {10});
        self = task.get();
        Impl(task)->onRun = [self] {
            self->UninstallTask();
            EXPECT_EQ(Impl(self)->name, "self");
        };
        task->InstallTask(0);
    }
    EXPECT_EQ(TestTask::destroyed, destroyedBefore);
    EXPECT_EQ(Idle().RunDue(), 1);
    EXPECT_EQ(TestTask::destroyed, destroyedBefore + 1);
    EXPECT_EQ(Idle().TaskCount(), 0);
}

TEST_F(IdleTaskTest, ZeroDelayTasksLetVirtualTimePass) {
    auto busy = MakeTask("busy", {0});
    busy->InstallTask(0);
    // A delay of 0 still moves virtual time on by 1 ms per run, so a 5 ms period gives runs at 0,
    // 1, 2, 3, 4 and 5. Without that, RunIdle would never get past time 0.
    EXPECT_EQ(Idle().RunIdle(5), 6) << "one run a millisecond, 0 to 5";
    // The session's IIdleTaskMgr sees the same installed tasks as the scheduler, and removing a
    // task through it uninstalls the task there.
    InterfacePtr<IIdleTaskMgr> manager(GetExecutionContextSession(), UseDefaultIID());
    ASSERT_TRUE(manager);
    EXPECT_TRUE(manager->IsInstalled(busy));
    manager->RemoveTask(busy);
    EXPECT_FALSE(manager->IsInstalled(busy));
}

TEST_F(IdleTaskTest, ManyTicksKeepTheSchedulerAsItWas) {
    auto progress = MakeTask("progress", {10});
    progress->InstallTask(0);
    // 1000 periods of 10 ms each end at 10000. The run at each period's end is not repeated at the
    // next period's start, so the count is 1001 and not 2000.
    for (int tick = 0; tick < 1000; ++tick) Idle().RunIdle(10);
    EXPECT_EQ(Impl(progress)->runs.size(), 1001u);
    EXPECT_EQ(Impl(progress)->runs.back(), 10000);
    EXPECT_EQ(Idle().TaskCount(), 1);
    progress->UninstallTask();
}

TEST_F(IdleTaskTest, RealClockSleepsBetweenRuns) {
    Services().GetClock().UseReal();
    auto task = MakeTask("real", {10});
    Impl(task)->origin = Services().GetClock().TickMilliseconds();
    task->InstallTask(0);
    const int64 start = Services().GetClock().TickMilliseconds();
    // On the real clock RunIdle sleeps until each run is due. The 30 ms period therefore takes at
    // least 30 ms, and a 10 ms task runs about three or four times. The bounds leave room for
    // timing slack.
    const int32 runs = Idle().RunIdle(30);
    EXPECT_GE(Services().GetClock().TickMilliseconds() - start, 30) << "the period is spent in real time";
    EXPECT_GE(runs, 2);
    EXPECT_LE(runs, 4);
    task->UninstallTask();
}

}  // namespace
}  // namespace hostservicestest
