#pragma once

#include "ui/panel.h"

class Notification;

struct NotificationButton {
    Q_GADGET
    ROW_FIELD(QString, text)
    ROW_FIELD(bool, isImportant)

    bool operator==(const NotificationButton&) const = default;
};

// The messages that waited for the current human player's turn.
class NotificationManager : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_ROWS(NotificationButton, buttons)

public:
    static inline Handle<NotificationManager> instance;

    NotificationManager() : Panel(true) {}

    void OnCreate() override;

    Q_INVOKABLE void Follow(int p_row);
    // Dismissing an invitation rejects it.
    Q_INVOKABLE void DestroyNotification(int p_row);

private:
    void Rebuild();
    void ConfirmJoinFaction(const std::shared_ptr<Notification>& p_invitation);
    bool RemoveButtonOf(const std::shared_ptr<Notification>& p_notification);

    // In the order of the buttons.
    std::vector<std::shared_ptr<Notification>> _shown;
};
