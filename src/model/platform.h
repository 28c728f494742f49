#pragma once

#include "engine/installable.h"

#include <QSize>
#include <QString>
#include <vector>

// The screen and the game's window on it. This base is the answer without a window: a monitor that ignores requests.
class DisplayDevice : public Installable<DisplayDevice> {
public:
    virtual ~DisplayDevice() = default;

    // The size, in pixels, of the surface that the game is drawn on.
    virtual QSize ScreenSize() const { return {1920, 1080}; }
    virtual float DotsPerInch() const { return 96; }
    virtual int RefreshRate() const { return 60; }
    // The sizes that the player may choose, smallest first.
    virtual std::vector<QSize> Resolutions() const { return {{1280, 720}, {1920, 1080}}; }

    virtual void SetResolution(QSize /*p_size*/, bool /*p_fullscreen*/) {}
    virtual void SetAntiAliasing(int /*p_samples*/) {}
    virtual void SetTargetFrameRate(int /*p_framesPerSecond*/) {}
    virtual void SetVsync(int /*p_blanksPerFrame*/) {}
};

// The system's protected storage for the account password. This base is a system without one: it remembers nothing.
class KeyStore : public Installable<KeyStore> {
public:
    virtual ~KeyStore() = default;

    // Null when none is held.
    virtual QString ReadPassword(const QString& /*p_account*/) { return {}; }
    virtual void WritePassword(const QString& /*p_account*/, const QString& /*p_password*/) {}
    virtual void RemovePassword(const QString& /*p_account*/) {}
};

namespace StaticClass {
// A large screen that is not much longer than it is high.
bool IsTablet();
float DeviceDiagonalSizeInInches();
} // namespace StaticClass
