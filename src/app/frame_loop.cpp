#include "app/frame_loop.h"

#include "app/game_window.h"
#include "engine/scheduler.h"

#include <QThread>

namespace {
// Some things announce nothing, such as the end of a piece of music.
constexpr double kLongestSleep = 0.25;
} // namespace

FrameLoop::FrameLoop(GameWindow& p_window) : _window(p_window), _frameSeconds(Scheduler::kFrameSeconds)
{
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, &FrameLoop::Tick);
    connect(&_window, &GameWindow::InputArriving, this, &FrameLoop::WakeForInput);
    Scheduler::SetWakeHandler([this] { Schedule(0); });
    _sinceTick.start();
    Schedule(0);
}

FrameLoop::~FrameLoop()
{
    Scheduler::SetWakeHandler({});
}

void FrameLoop::SetFrameRate(int p_framesPerSecond)
{
    _frameSeconds = p_framesPerSecond > 0 ? 1.0 / p_framesPerSecond : Scheduler::kFrameSeconds;
}

void FrameLoop::Tick()
{
    // Somebody is waiting in an event loop of their own, and counts on the scene staying as it is.
    if (_isTicking || thread()->loopLevel() > 1)
        return Schedule(SinceLastTick() + kLongestSleep);

    const double elapsed = SinceLastTick();
    _sinceTick.start();
    _isTicking = true;
    Scheduler::Tick(elapsed);
    _window.AfterFrame();
    _isTicking = false;
    _timer.stop();
    Schedule(std::min(Scheduler::NextWakeUp().value_or(kLongestSleep), kLongestSleep));
}

// The time slept passes first, or a key would seem to have been held all along.
void FrameLoop::WakeForInput()
{
    if (Scheduler::NextWakeUp() != 0 && SinceLastTick() > 2 * _frameSeconds)
        Tick();
    Schedule(0);
}

// That long after the last tick began, unless one is due sooner.
void FrameLoop::Schedule(double p_seconds)
{
    const int wait = std::max(0, qRound(1000 * (std::max(p_seconds, _frameSeconds) - SinceLastTick())));
    if (!_timer.isActive() || wait < _timer.remainingTime())
        _timer.start(wait);
}

double FrameLoop::SinceLastTick() const
{
    return double(_sinceTick.nsecsElapsed()) / 1e9;
}
