/*
 * Runs coroutines whose lifetime hangs on an owner. The promise, the Routine values and the
 * scheduled calls share one State, whose frame is cleared when the coroutine ends and whose owner
 * reads null when it is abandoned. Resume does nothing unless both are set. Abandoned frames wait
 * in the unfinished list until FreeAbandoned destroys them.
 */
#include "engine/routine.h"

#include "engine/scheduler.h"

#include <algorithm>
#include <utility>
#include <vector>

struct Routine::State : std::enable_shared_from_this<State> {
    ~State()
    {
        // Still set only if no awaiting routine took it in await_resume.
        if (failure)
            Scheduler::ReportFailure(failure);
    }

    bool IsRunning() const { return frame && owner; }

    void Resume()
    {
        if (!IsRunning())
            return;
        frame.resume();
        // A null frame means that the routine ended during this resume, so its waiter goes on at
        // once.
        if (const auto next = waiter.lock(); next && !frame)
            next->Resume();
    }

    void ResumeAfter(float p_seconds, Clock p_clock)
    {
        Scheduler::After(
            p_seconds, owner, [self = shared_from_this()] { self->Resume(); }, p_clock);
    }

    static inline std::vector<std::shared_ptr<State>> unfinished;

    // Null once the routine has ended.
    std::coroutine_handle<> frame;
    // Null once the routine is abandoned.
    Handle<const Tracked> owner;
    std::weak_ptr<State> waiter;
    std::weak_ptr<State> awaited;
    std::exception_ptr failure;
};

void Routine::promise_type::Start(const Tracked* p_owner)
{
    _state = std::make_shared<State>();
    _state->frame = std::coroutine_handle<promise_type>::from_promise(*this);
    _state->owner = p_owner;
    State::unfinished.push_back(_state);
}

Routine::promise_type::~promise_type()
{
    _state->frame = nullptr;
    std::erase(State::unfinished, _state);
}

void Routine::promise_type::unhandled_exception()
{
    _state->failure = std::current_exception();
}

void Routine::promise_type::Wait::await_resume() const
{
    if (awaited && awaited->failure)
        std::rethrow_exception(std::exchange(awaited->failure, nullptr));
}

Routine::promise_type::Wait Routine::promise_type::await_transform(Seconds p_seconds)
{
    _state->ResumeAfter(p_seconds.value, Clock::Scaled);
    return {};
}

Routine::promise_type::Wait Routine::promise_type::await_transform(RealSeconds p_seconds)
{
    _state->ResumeAfter(p_seconds.value, Clock::Unscaled);
    return {};
}

Routine::promise_type::Wait Routine::promise_type::await_transform(const Routine& p_routine)
{
    // An ended routine does not suspend the caller, but await_resume still passes its failure on.
    if (!p_routine.IsRunning())
        return {p_routine._state, true};
    p_routine._state->waiter = _state;
    _state->awaited = p_routine._state;
    return {p_routine._state};
}

bool Routine::IsRunning() const
{
    return _state && _state->IsRunning();
}

void Routine::Stop()
{
    // Follows the chain of awaited routines down; their frames stay until FreeAbandoned.
    for (auto state = _state; state; state = state->awaited.lock())
        state->owner = nullptr;
}

void Routine::FreeAbandoned()
{
    const auto isAbandoned = [](const auto& p_state) { return !p_state->owner; };
    // The search starts afresh each time, because destroying a frame takes its state off the list.
    for (;;) {
        const auto found = std::ranges::find_if(State::unfinished, isAbandoned);
        if (found == State::unfinished.end())
            return;
        // Keeps the state alive past the destruction of its promise, for the waiter is read
        // afterwards.
        const std::shared_ptr<State> state = *found;
        state->frame.destroy();
        if (const auto waiter = state->waiter.lock())
            waiter->ResumeAfter(0, Clock::Scaled);
    }
}

void Routine::StopAll()
{
    for (const auto& state : State::unfinished)
        state->owner = nullptr;
}
