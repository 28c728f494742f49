#pragma once

#include "ui/panel.h"

// One question that waits for its answer.
struct ConfirmationWindow : SceneObject {
    explicit ConfirmationWindow(std::function<void()> p_onYes, std::function<void()> p_onNo = {})
        : onYes(std::move(p_onYes)), onNo(std::move(p_onNo))
    {}

    void OnRemove() override;

    std::function<void()> onYes;
    std::function<void()> onNo; // Only for No: a question replaced or gone with its scene runs neither.
};

namespace StaticClass {
inline Handle<ConfirmationWindow> activeConfirmationWindow;

// Replaces the question that is open. The text is already translated.
ConfirmationWindow* ShowConfirmationWindow(const QString& p_text, std::function<void()> p_onYes,
                                           std::function<void()> p_onNo = {});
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
