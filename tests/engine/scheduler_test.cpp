/*
 * Records what objects and routines do in one shared journal and compares it, joined into a single
 * string, with the expected order. Actor supplies the routines, and Witness also notes each
 * lifecycle handler. Time moves only as the tests step the scheduler, so long waits cost no real
 * time. TakeJournal empties the journal, so an expectation covers only what happened since the
 * previous one.
 */
#include "engine/error.h"
#include "engine/scenes.h"
#include "engine/stopwatch.h"
#include "support/engine_test.h"

#include <QScopeGuard>

namespace {

QStringList journal;

struct Actor : SceneObject {
    explicit Actor(QString p_name, int p_beginOrder = 0) : name(std::move(p_name)), beginOrder(p_beginOrder) {}

    void Note(const QString& p_what) const { journal << name + u' ' + p_what; }
    int BeginOrder() const override { return beginOrder; }

    Routine CR_Pace(float p_seconds, int p_steps)
    {
        // The guard lives in the routine's own frame, so "done" is noted when the routine finishes
        // and also when it is stopped or its owner is destroyed.
        const auto farewell = qScopeGuard([this] { Note("done"); });
        for (int step = 0; step < p_steps; ++step) {
            Note(QString::number(step));
            co_await Seconds{p_seconds};
        }
    }

    Routine CR_Await(Routine p_other)
    {
        try {
            co_await p_other;
            Note("resumed");
        } catch (const Error& error) {
            Note(error.Message());
        }
    }

    // Fails either during the call itself or one frame later, which covers an error that exists
    // before anyone can await the routine.
    Routine CR_Fail(bool p_waitsFirst)
    {
        if (p_waitsFirst)
            co_await NextFrame{};
        throw Error("failed");
    }

    QString name;
    int beginOrder;
};

struct Witness : Actor {
    using Actor::Actor;
    void OnCreate() override { Note("create"); }
    void OnShow() override { Note("show"); }
    void OnBegin() override { Note("begin"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnHide() override { Note("hide"); }
    void OnRemove() override { Note("remove"); }
    void OnAppQuit() override { Note("quit"); }
};

struct SchedulerTest : EngineTest {
    SchedulerTest() { journal.clear(); }
    static QString TakeJournal() { return std::exchange(journal, {}).join(", "); }
};

TEST_F(SchedulerTest, HandlersRunInOrderAndScenesChangeBetweenFrames)
{
    Scenes::Register(0, "First", [] {
        Scenes::Create<Witness>("a");
        Scenes::Create<Witness>("b", -1);
    });
    Scenes::Register(1, "Second", [] {});

    EnterScene("First");
    // Create and show run at once for each object. Begin then follows the begin order, so b with
    // -1 comes before a with 0, while the frame handlers keep the order of creation.
    EXPECT_EQ(TakeJournal(), "a create, a show, b create, b show, b begin, a begin, a frame, b frame, a late, b late");

    Scenes::Objects()[0]->SetShown(false);
    Scheduler::Step();
    Scenes::NotifyAppQuit();
    EXPECT_EQ(TakeJournal(), "a hide, b frame, b late, a quit, b quit");

    const Handle<SceneObject> survivor = Scenes::Objects()[1];
    // Load only asks for the change: the old objects are still there inside the callback and are
    // removed later in the same step. As a is already hidden, it gets no second hide.
    survivor->Invoke(0, [&] {
        Scenes::Load(1);
        EXPECT_TRUE(survivor);
    });
    Scheduler::Step();
    EXPECT_EQ(TakeJournal(), "b frame, b hide, b remove, a remove");
    EXPECT_FALSE(survivor);
    EXPECT_EQ(Scenes::ActiveName(), "Second");
    EXPECT_THROW(Scenes::Load("Third"), Error);
}

TEST_F(SchedulerTest, WaitsKeepTheirOrderAtAnyFrameRate)
{
    // At 5.0 a single tick covers all the waits, so each new wait has to count from when the last
    // one was due, not from the end of the frame. At 0.5 both routines are due, and slow goes
    // first because its wait began earlier.
    for (const double frame : {0.001, 0.07, 5.0}) {
        Scenes::Create<Actor>("slow")->CR_Pace(0.5f, 2);
        Scenes::Create<Actor>("quick")->CR_Pace(0.25f, 3);
        for (double time = 0; time < 2; time += frame)
            Scheduler::Tick(frame);
        EXPECT_EQ(TakeJournal(), "slow 0, quick 0, quick 1, slow 1, quick 2, quick done, slow done") << frame;
    }
}

TEST_F(SchedulerTest, RoutinesAndCallsEndWithTheirOwner)
{
    Actor* walker = Scenes::Create<Actor>("walker");
    walker->Invoke(5, [] { ADD_FAILURE(); });
    Scenes::Create<Actor>("watcher")->CR_Await(walker->CR_Pace(1, 10));
    // Falls between the steps at 1 and 2 seconds, and before the call due at 5, which must then
    // never run. The watcher resumes normally, without an error.
    walker->DestroyAfter(1.5f);
    Scheduler::RunFor(20);
    EXPECT_EQ(TakeJournal(), "walker 0, walker 1, walker done, watcher resumed");
}

TEST_F(SchedulerTest, StoppingARoutineStopsTheOneItAwaits)
{
    Actor* actor = Scenes::Create<Actor>("a");
    Routine outer = actor->CR_Await(actor->CR_Pace(1, 10));
    // Nothing has been stepped yet, so the "a 0" in the journal shows that a routine runs up to
    // its first wait as soon as it is called.
    outer.Stop();
    EXPECT_FALSE(outer.IsRunning());
    Scheduler::RunFor(20);
    EXPECT_EQ(TakeJournal(), "a 0, a done");
}

TEST_F(SchedulerTest, FailuresReachTheAwaitingRoutineOrElseTheScheduler)
{
    Scheduler::SetFailureHandler([](const char* p_message) { journal << QString("unhandled ") + p_message; });
    Actor* actor = Scenes::Create<Actor>("a");
    for (const bool waitsFirst : {false, true}) {
        actor->CR_Await(actor->CR_Fail(waitsFirst));
        actor->CR_Fail(waitsFirst);
        Scheduler::Step();
        // Just one "unhandled" is expected, from the routine nobody awaits; a failure that was
        // caught is not reported a second time.
        EXPECT_EQ(TakeJournal(), "a failed, unhandled failed");
    }
}

TEST_F(SchedulerTest, PauseStopsOnlyScaledTimeAndVirtualTimeJumps)
{
    Actor* actor = Scenes::Create<Actor>("a");
    Stopwatch stopwatch;
    stopwatch.Start();
    actor->Invoke(1, [&] { actor->Note("scaled"); });
    Scheduler::After(
        100, actor, [&] { actor->Note("real"); }, Clock::Unscaled);

    Scheduler::SetTimeScale(0);
    Scheduler::RunFor(200);
    EXPECT_EQ(TakeJournal(), "a real");
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 200'000);
    // The clock jumps from one due time to the next, so 200 seconds take only a few frames. With
    // the scale at 0 the scaled call can't become due, which leaves no next wake-up.
    EXPECT_LT(Scheduler::FrameCount(), 5);
    EXPECT_FALSE(Scheduler::NextWakeUp());

    Scheduler::SetTimeScale(1);
    EXPECT_TRUE(Scheduler::RunUntil([] { return !journal.isEmpty(); }, 1.1));
}

} // namespace
