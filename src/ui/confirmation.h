#pragma once

#include "ui/panel.h"

// One question that waits for its answer.
struct ConfirmationWindow : SceneObject {
    explicit ConfirmationWindow(std::function<void()> p_onYes) : onYes(std::move(p_onYes)) {}

    void OnRemove() override;

    std::function<void()> onYes;
};

namespace StaticClass {
inline Handle<ConfirmationWindow> activeConfirmationWindow;

// Replaces the question that is open. The text is already translated.
ConfirmationWindow* ShowConfirmationWindow(const QString& p_text, std::function<void()> p_onYes);
void CloseConfirmationWindow(ConfirmationWindow* p_window);
} // namespace StaticClass

// The game's one yes-or-no dialog, which shows the active question.
class Confirmation : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(QString, text)

public:
    static inline Handle<Confirmation> instance;

    void OnCreate() override { instance = this; }

    Q_INVOKABLE void Yes();
    Q_INVOKABLE void No();
};
