#pragma once

#include "engine/installable.h"

#include <QString>

// What the game asks of the desktop that it runs on. This base is the answer without one: nothing happens.
class Desktop : public Installable<Desktop> {
public:
    virtual ~Desktop() = default;

    virtual void OpenUrl(const QString& /*p_address*/) {}
    // A folder in the file browser, or a file in the program that shows its kind.
    virtual void OpenPath(const QString& /*p_path*/) {}
    // Writes a PNG of the window, that many times its size, once the next frame is drawn.
    virtual void CaptureScreen(const QString& /*p_path*/, int /*p_sizeFactor*/) {}
};

namespace StaticClass {
void HideToolTip();
bool IsPointerOverUIObject();
void MakeScreenshot();
} // namespace StaticClass
