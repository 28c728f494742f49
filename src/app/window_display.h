#pragma once

#include "model/platform.h"

class FrameLoop;
class QSurfaceFormat;
class QWindow;

// Applies the display settings to the real window, for as long as it lives.
class WindowDisplay : public DisplayDevice {
public:
    WindowDisplay(QWindow& p_window, FrameLoop& p_frames);
    ~WindowDisplay() override;

    // The window opens only once the settings are known, so that it opens as they say.
    void Open();

    QSize ScreenSize() const override;
    float DotsPerInch() const override;
    int RefreshRate() const override;
    std::vector<QSize> Resolutions() const override;

    void SetResolution(QSize p_size, bool p_fullscreen) override;
    void SetAntiAliasing(int p_samples) override;
    void SetTargetFrameRate(int p_framesPerSecond) override;
    void SetVsync(int p_blanksPerFrame) override;

private:
    void SetFormat(const QSurfaceFormat& p_format);

    QWindow& _window;
    FrameLoop& _frames;
    QSize _size;
    bool _isFullscreen = false;
};
