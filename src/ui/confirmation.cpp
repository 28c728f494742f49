/*
 * Asks one yes-or-no question at a time, held as a ConfirmationWindow that carries the two
 * callbacks, while the Confirmation panel only displays it. Removing the window hides the panel,
 * so closing a question goes through the window and never through the panel alone.
 */
#include "ui/confirmation.h"

#include "engine/scenes.h"

void ConfirmationWindow::OnRemove()
{
    if (Confirmation::instance)
        Confirmation::instance->SetShown(false);
}

ConfirmationWindow* StaticClass::ShowConfirmationWindow(const QString& p_text, std::function<void()> p_onYes,
                                                        std::function<void()> p_onNo)
{
    if (activeConfirmationWindow)
        activeConfirmationWindow->Destroy();
    activeConfirmationWindow = Scenes::Create<ConfirmationWindow>(std::move(p_onYes), std::move(p_onNo));
    if (Confirmation* panel = Confirmation::instance) {
        panel->text = p_text;
        panel->SetShown(true);
    }
    return activeConfirmationWindow;
}

void StaticClass::CloseConfirmationWindow(ConfirmationWindow* p_window)
{
    if (!p_window || p_window->IsDestroyed())
        return;
    PlayClick();
    p_window->Destroy();
}

void Confirmation::Yes()
{
    if (StaticClass::activeConfirmationWindow)
        Attempt(StaticClass::activeConfirmationWindow->onYes);
    // Attempt turns an Error into a toast and returns, so the question closes even when its
    // command has failed.
    StaticClass::CloseConfirmationWindow(StaticClass::activeConfirmationWindow);
}

void Confirmation::No()
{
    // Both are copied before the close, because the callback belongs to the window that is about
    // to be destroyed.
    const Handle<ConfirmationWindow> window = StaticClass::activeConfirmationWindow;
    std::function<void()> onNo = window ? window->onNo : nullptr;
    StaticClass::CloseConfirmationWindow(window);
    // After the close, so that a question that it asks in turn stays open.
    if (onNo)
        Attempt(onNo);
}
