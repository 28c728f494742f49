#pragma once

#include "ui/panel.h"

struct ToastRow {
    Q_GADGET
    ROW_FIELD(int, id)
    ROW_FIELD(QString, text)

    bool operator==(const ToastRow&) const = default;
};

// The short messages at the top of every scene, newest first.
class Toasts : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_ROWS(ToastRow, rows)
    // Shown while the game waits for the server, once the wait is long enough to be noticed.
    PANEL_PROPERTY(QString, progress)

public:
    static inline Handle<Toasts> instance;

    Toasts() : Panel(true) {}

    void OnCreate() override;
    void OnFrame() override;

    // Returns the toast's id, with which it can be closed early.
    int ShowMessage(const QString& p_text, float p_timeOverride);
    Q_INVOKABLE void CloseMessageBox(int p_id);

private:
    void ShowWait(bool p_isWaiting);

    int _lastId = 0;
    int _wait = 0; // Counts the waits, so that only the last one is shown.
};
