#pragma once

#include "model/desktop.h"

class QQuickWindow;

// The real desktop, for as long as this lives.
class SystemDesktop : public Desktop {
public:
    explicit SystemDesktop(QQuickWindow& p_window);
    ~SystemDesktop() override;

    void OpenUrl(const QString& p_address) override;
    void OpenPath(const QString& p_path) override;
    void CaptureScreen(const QString& p_path, int p_sizeFactor) override;

private:
    QQuickWindow& _window;
};

// Asks the desktop not to dim or lock the screen for as long as the game runs.
void KeepScreenAwake();
