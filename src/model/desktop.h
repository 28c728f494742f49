#pragma once

#include <QString>

// What the game asks of the desktop that it runs on. This base is the answer without one: nothing happens.
class Desktop {
public:
    virtual ~Desktop() = default;

    static Desktop& Current();
    // The caller keeps it alive; null goes back to none.
    static void Install(Desktop* p_desktop);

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
