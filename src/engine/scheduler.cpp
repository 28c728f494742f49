/*
 * Runs frames over two clocks, one scaled and one not, which share a single state object with the
 * calls that wait on them. Tick and Step differ in how they choose a frame's length and deadline,
 * and both end in RunFrame. After and RequestFrame only note what is wanted and wake the window;
 * the noted work is done by a later frame or a later part of the running one. NextWakeUp reads the
 * same state to tell how long nothing needs doing.
 */
#include "engine/scheduler.h"

#include "engine/input.h"
#include "engine/routine.h"
#include "engine/scenes.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <map>

namespace {

constexpr std::chrono::milliseconds kFrameBudget{12};

// Whole microseconds, so that equal delays tie exactly.
using Moment = int64_t;

Moment ToMoment(double p_seconds)
{
    return std::llround(p_seconds * 1e6);
}

double ToSeconds(Moment p_moment)
{
    return double(p_moment) / 1e6;
}

// The owner is looked at when the call runs, not before, so a call whose owner is gone keeps its
// place in the queue and still counts for NextWakeUp until it is due.
struct Call {
    Handle<const Tracked> owner;
    std::function<void()> function;

    void Run() const
    {
        if (owner)
            Scheduler::RunGuarded(function);
    }
};

struct Timeline {
    Moment now = 0;
    Moment delta = 0;
    std::multimap<Moment, Call> calls;

    void Advance(double p_seconds)
    {
        delta = ToMoment(p_seconds);
        now += delta;
    }

    // The clock is set back to each call's due moment, so a wait begun inside a call counts from
    // there. In a frame that ends at 100 ms, a call due at 30 ms that asks for 40 ms more is
    // entered at 70 ms and still runs in this loop.
    void RunDueCalls()
    {
        const Moment frameTime = now;
        while (!calls.empty() && calls.begin()->first <= frameTime && !Scenes::IsLoadPending()) {
            // Taken out of the map before it runs, because the call may add others to the same
            // map.
            const auto due = calls.extract(calls.begin());
            now = due.key();
            due.mapped().Run();
        }
        now = frameTime;
    }

    std::optional<double> SecondsToNextCall() const
    {
        return calls.empty() ? std::nullopt : std::optional(ToSeconds(calls.begin()->first - now));
    }
};

struct State {
    Timeline scaled;
    Timeline unscaled;
    std::vector<Call> nextFrameCalls;
    float timeScale = 1;
    int64_t frameCount = 0;
    bool isFrameRequested = false;
    bool isTicking = false;
    QDeadlineTimer frameDeadline = QDeadlineTimer::Forever;
} state;

// Both handlers stand outside the state, so Reset leaves them in place.
std::function<void()> wakeHandler;
std::function<void(const char*)> failureHandler;

void Wake()
{
    if (wakeHandler && !state.isTicking)
        wakeHandler();
}

void RunFrame(double p_realSeconds, QDeadlineTimer p_deadline)
{
    // A native dialog runs an event loop of its own, in which the window goes on ticking.
    if (std::exchange(state.isTicking, true))
        return;
    // Cleared before any handler runs, so a request made during this frame survives it and brings
    // the next one.
    state.isFrameRequested = false;
    state.frameDeadline = p_deadline;
    Scenes::SettleBetweenFrames();

    ++state.frameCount;
    state.unscaled.Advance(p_realSeconds);
    state.scaled.Advance(p_realSeconds * state.timeScale);
    // Swapped out first: a call that queues itself again with no delay lands in the fresh list and
    // waits a frame, instead of growing the list that is being walked.
    std::vector<Call> frameCalls = std::exchange(state.nextFrameCalls, {});

    Input::BeginFrame();
    Scenes::RunFrameHandlers();
    for (Call& call : frameCalls) {
        // Once a scene change is pending, the remaining calls are put off to the next frame,
        // behind those queued meanwhile.
        if (Scenes::IsLoadPending())
            state.nextFrameCalls.push_back(std::move(call));
        else
            call.Run();
    }
    // Due times order the calls within one clock; between the clocks, scaled calls go first.
    state.scaled.RunDueCalls();
    state.unscaled.RunDueCalls();
    Scenes::RunLateFrameHandlers();

    Scenes::SettleBetweenFrames();
    state.isTicking = false;
}

} // namespace

double Scheduler::Time()
{
    return ToSeconds(state.scaled.now);
}

double Scheduler::UnscaledTime()
{
    return ToSeconds(state.unscaled.now);
}

float Scheduler::DeltaTime()
{
    return float(ToSeconds(state.scaled.delta));
}

float Scheduler::UnscaledDeltaTime()
{
    return float(ToSeconds(state.unscaled.delta));
}

int64_t Scheduler::FrameCount()
{
    return state.frameCount;
}

float Scheduler::TimeScale()
{
    return state.timeScale;
}

void Scheduler::SetTimeScale(float p_scale)
{
    state.timeScale = p_scale;
    RequestFrame();
}

void Scheduler::After(float p_seconds, Handle<const Tracked> p_owner, std::function<void()> p_call, Clock p_clock)
{
    Call call{std::move(p_owner), std::move(p_call)};
    Timeline& timeline = p_clock == Clock::Scaled ? state.scaled : state.unscaled;
    // Delays that round to zero microseconds, and negative ones, join the next frame's calls.
    if (const Moment delay = ToMoment(p_seconds); delay > 0)
        timeline.calls.emplace(timeline.now + delay, std::move(call));
    else
        state.nextFrameCalls.push_back(std::move(call));
    Wake();
}

void Scheduler::RequestFrame()
{
    if (!std::exchange(state.isFrameRequested, true))
        Wake();
}

std::optional<double> Scheduler::NextWakeUp()
{
    if (state.isFrameRequested || !state.nextFrameCalls.empty() || Input::IsBusy())
        return 0;
    std::optional<double> next = state.unscaled.SecondsToNextCall();
    // A scaled wait is turned into real seconds: 2 s at a time scale of 0.5 is 4 s away. At scale
    // 0 scaled calls never come due, so they are left out.
    if (const auto scaled = state.scaled.SecondsToNextCall(); scaled && state.timeScale > 0)
        next = std::min(next.value_or(INFINITY), *scaled / state.timeScale);
    return next;
}

void Scheduler::SetWakeHandler(std::function<void()> p_handler)
{
    wakeHandler = std::move(p_handler);
}

bool Scheduler::AreCallsWaitingForNextFrame()
{
    return !state.nextFrameCalls.empty();
}

bool Scheduler::IsFrameOverdue()
{
    return state.frameDeadline.hasExpired();
}

void Scheduler::Tick(double p_realSeconds)
{
    RunFrame(p_realSeconds, QDeadlineTimer(kFrameBudget));
}

void Scheduler::Step(double p_longest)
{
    // The lower bound of one frame wins over p_longest, so virtual time moves on even when the
    // next wake-up is 0. With a wake-up 5 s off and p_longest at 1, the step is 1 s.
    RunFrame(std::max(kFrameSeconds, std::min(NextWakeUp().value_or(p_longest), p_longest)), QDeadlineTimer::Forever);
}

void Scheduler::RunFor(double p_seconds)
{
    const Moment end = state.unscaled.now + ToMoment(p_seconds);
    while (state.unscaled.now < end)
        Step(ToSeconds(end - state.unscaled.now));
}

bool Scheduler::RunUntil(const std::function<bool()>& p_condition, double p_timeoutSeconds)
{
    const double deadline = UnscaledTime() + p_timeoutSeconds;
    while (!p_condition()) {
        // Checked after the condition, so a condition that comes true in the very last step still
        // counts.
        if (UnscaledTime() >= deadline)
            return false;
        Step();
    }
    return true;
}

void Scheduler::SetFailureHandler(std::function<void(const char*)> p_handler)
{
    failureHandler = std::move(p_handler);
}

void Scheduler::ReportFailure(const std::exception_ptr& p_failure)
{
    try {
        std::rethrow_exception(p_failure);
    } catch (const std::exception& failure) {
        if (failureHandler)
            failureHandler(failure.what());
        else
            qCritical() << "Unhandled failure:" << failure.what();
    }
}

void Scheduler::RunGuarded(const std::function<void()>& p_call)
{
    try {
        p_call();
    } catch (const std::exception&) {
        ReportFailure(std::current_exception());
    }
}

void Scheduler::Reset()
{
    Routine::StopAll();
    Scenes::Unload();
    Input::Reset();
    // Cleared last, so that anything queued while routines and the scene shut down is dropped as
    // well.
    state = {};
}
