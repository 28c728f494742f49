#include "app/window_display.h"

#include "app/frame_loop.h"
#include "battlefield/view/canvas_node.h"

#include <QScreen>
#include <QWindow>

namespace {
constexpr QSize kUsualResolutions[] = {{1024, 768},  {1280, 720},  {1280, 800},  {1366, 768},  {1440, 900},
                                       {1600, 900},  {1680, 1050}, {1920, 1080}, {1920, 1200}, {2560, 1440},
                                       {2560, 1600}, {3440, 1440}, {3840, 2160}};
constexpr int kMostSamples = 8;
constexpr int kMostBlanksPerFrame = 4;
} // namespace

WindowDisplay::WindowDisplay(QWindow& p_window, FrameLoop& p_frames) : _window(p_window), _frames(p_frames)
{
    _size = _window.screen()->size();
    _window.resize(_size);
    Install(this);
}

WindowDisplay::~WindowDisplay()
{
    Install(nullptr);
}

void WindowDisplay::Open()
{
    _isFullscreen ? _window.showFullScreen() : _window.showNormal();
    _window.resize(_size);
}

QSize WindowDisplay::ScreenSize() const
{
    return _window.size() * _window.devicePixelRatio();
}

float WindowDisplay::DotsPerInch() const
{
    return float(_window.screen()->physicalDotsPerInch() * _window.devicePixelRatio());
}

int WindowDisplay::RefreshRate() const
{
    return qRound(_window.screen()->refreshRate());
}

std::vector<QSize> WindowDisplay::Resolutions() const
{
    const QSize whole = _window.screen()->size() * _window.devicePixelRatio();
    std::vector<QSize> sizes;
    for (const QSize size : kUsualResolutions)
        if (size != whole && size.boundedTo(whole) == size)
            sizes.push_back(size);
    sizes.push_back(whole);
    return sizes;
}

// Full screen takes the monitor as it is; the size is the window's.
void WindowDisplay::SetResolution(QSize p_size, bool p_fullscreen)
{
    const QScreen& screen = *_window.screen();
    const QSize wanted = (p_size / _window.devicePixelRatio()).expandedTo(_window.minimumSize());
    const QSize size = p_fullscreen ? screen.size() : wanted.boundedTo(screen.availableSize());
    // Every return to the menu asks again, which must not undo the player's own dragging of the window.
    if (size == _size && p_fullscreen == _isFullscreen)
        return;
    _size = size;
    _isFullscreen = p_fullscreen;
    _window.isVisible() ? Open() : _window.resize(_size);
}

// Only the board is drawn with several samples a pixel, apart from the window: the window is drawn whole at every frame
// of the blink, and software OpenGL takes most of a core for that alone at several samples a pixel.
void WindowDisplay::SetAntiAliasing(int p_samples)
{
    CanvasNode::samples = std::clamp(p_samples, 0, kMostSamples);
}

void WindowDisplay::SetVsync(int p_blanksPerFrame)
{
    QSurfaceFormat format = _window.requestedFormat();
    format.setSwapInterval(std::clamp(p_blanksPerFrame, 0, kMostBlanksPerFrame));
    SetFormat(format);
}

void WindowDisplay::SetTargetFrameRate(int p_framesPerSecond)
{
    _frames.SetFrameRate(p_framesPerSecond);
}

// A surface keeps the format that it was made with, so it is made anew: later, as a click may be on its way through it.
void WindowDisplay::SetFormat(const QSurfaceFormat& p_format)
{
    if (p_format == _window.requestedFormat())
        return;
    _window.setFormat(p_format);
    if (!_window.isVisible())
        return;
    QTimer::singleShot(0, &_frames, [this] {
        _window.destroy();
        _window.resize(_size);
        Open();
    });
}
