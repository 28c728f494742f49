#pragma once

#include "engine/handle.h"

#include <exception>
#include <functional>
#include <optional>

enum class Clock { Scaled, Unscaled };

// Owns time. The window ticks it with the real time that has passed; without a window, Step jumps to the next wake-up.
//
// A frame runs: input, OnBegin of new objects, OnFrame, the calls and routines that are due (earliest first, ties first
// in first out), OnLateFrame. Destroyed objects are freed and scenes change between frames. While a call runs, the time
// reads as the moment it was due, so a chain of waits keeps its order whatever the frame rate.
namespace Scheduler {

inline constexpr double kFrameSeconds = 1.0 / 60;

// Seconds since the start, and since the last frame.
double Time();
double UnscaledTime();
float DeltaTime();
float UnscaledDeltaTime();
int64_t FrameCount();

// 0 pauses the game: scaled waits stand still, while frames go on.
float TimeScale();
void SetTimeScale(float p_scale);

// The call is dropped if its owner is destroyed first. A delay of zero is the next frame.
void After(float p_seconds, Handle<const Tracked> p_owner, std::function<void()> p_call, Clock p_clock = Clock::Scaled);

// Frames come sparsely while nothing happens. Whatever moves by OnFrame asks for the next one.
void RequestFrame();
// Real seconds until something needs a frame: 0 for at once, nothing if all is still.
std::optional<double> NextWakeUp();
// Lets a sleeping window know that NextWakeUp may have come nearer.
void SetWakeHandler(std::function<void()> p_handler);

// For long work that would rather not spend a frame on every small wait.
bool AreCallsWaitingForNextFrame();
// The running frame has used up its share of real time. Never so in virtual time, which must not follow the machine.
bool IsFrameOverdue();

void Tick(double p_realSeconds);

// Virtual time: one frame, at the next wake-up but no further off than p_longest.
void Step(double p_longest = 1);
void RunFor(double p_seconds);
// False if the condition has not come true within that much virtual time.
bool RunUntil(const std::function<bool()>& p_condition, double p_timeoutSeconds = 600);

// An exception that escapes a handler, a call or a routine is logged and the game goes on. Tests want to know.
void SetFailureHandler(std::function<void(const char* p_message)> p_handler);
void ReportFailure(const std::exception_ptr& p_failure);
void RunGuarded(const std::function<void()>& p_call);

// Ends the scene and everything that is waiting, and starts the clocks again from zero.
void Reset();

} // namespace Scheduler
