#pragma once

#include "engine/scheduler.h"

// Measures the scheduler's unscaled time, so it stands still within a frame and runs in virtual time too.
class Stopwatch {
public:
    void Start() { _startedAt = _startedAt.value_or(Scheduler::UnscaledTime()); }
    void Stop()
    {
        _earlier = ElapsedSeconds();
        _startedAt.reset();
    }
    void Reset() { *this = {}; }
    void Restart()
    {
        Reset();
        Start();
    }

    bool IsRunning() const { return _startedAt.has_value(); }
    double ElapsedSeconds() const { return _earlier + (_startedAt ? Scheduler::UnscaledTime() - *_startedAt : 0); }
    int64_t ElapsedMilliseconds() const { return int64_t(ElapsedSeconds() * 1000); }

private:
    double _earlier = 0;
    std::optional<double> _startedAt;
};
