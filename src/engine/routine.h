#pragma once

#include "engine/handle.h"

#include <coroutine>
#include <exception>

// What a routine can wait for, besides another routine. Seconds follow the time scale; a wait of zero is one frame.
struct Seconds {
    float value;
};
struct RealSeconds {
    float value;
};
struct NextFrame {};

// A coroutine that runs at once up to its first wait, and ends with its owner: the Tracked object whose member function
// it is, or the first parameter of a free function. Keep the result only to await or stop it. Parameters that are used
// after a wait must be taken by value. A failure goes to the routine that awaits this one, else to the scheduler.
class Routine {
    struct State;

public:
    class promise_type {
    public:
        template <class Owner, class... Rest> promise_type(Owner&& p_owner, Rest&&...)
        {
            if constexpr (std::is_pointer_v<std::remove_cvref_t<Owner>>)
                Start(p_owner);
            else
                Start(&p_owner);
        }
        ~promise_type();

        Routine get_return_object() { return Routine(_state); }
        std::suspend_never initial_suspend() { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Wait {
            std::shared_ptr<State> awaited;
            bool isOver = false;

            bool await_ready() const { return isOver; }
            void await_suspend(std::coroutine_handle<>) const {}
            void await_resume() const;
        };
        Wait await_transform(Seconds p_seconds);
        Wait await_transform(RealSeconds p_seconds);
        Wait await_transform(NextFrame) { return await_transform(Seconds{0}); }
        Wait await_transform(const Routine& p_routine);

    private:
        void Start(const Tracked* p_owner);

        std::shared_ptr<State> _state;
    };

    Routine() = default;

    bool IsRunning() const;
    // It never resumes, nor does a routine that it is awaiting.
    void Stop();

    // Frees the routines that were stopped or lost their owner. For the scheduler, while no routine is executing.
    static void FreeAbandoned();
    static void StopAll();

private:
    explicit Routine(std::shared_ptr<State> p_state) : _state(std::move(p_state)) {}

    std::shared_ptr<State> _state;
};
