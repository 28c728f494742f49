#pragma once

#include <QElapsedTimer>
#include <QTimer>

class GameWindow;

// Ticks the scheduler in real time: at the frame rate while anything moves, and seldom while all is still.
class FrameLoop : public QObject {
public:
    explicit FrameLoop(GameWindow& p_window);
    ~FrameLoop() override;

    void SetFrameRate(int p_framesPerSecond);

private:
    void Tick();
    void WakeForInput();
    void Schedule(double p_seconds);
    double SinceLastTick() const;

    GameWindow& _window;
    QTimer _timer;
    QElapsedTimer _sinceTick;
    double _frameSeconds;
    bool _isTicking = false;
};
