#pragma once

#include "ui/panel.h"

#include <QStringList>

// The battle's chat. In a play-by-mail game its lines are kept in the game and travel with each turn; in a realtime
// game the chat box of online play talks in the room's channel, and in any other game of a signed-in player in the
// public channel.
class BattleChat : public Panel {
    Q_OBJECT
    QML_PANEL
    // There is somebody to talk to.
    PANEL_PROPERTY(bool, isOffered)
    PANEL_PROPERTY(bool, isLive)
    PANEL_PROPERTY(bool, hasUnread)
    PANEL_PROPERTY(QStringList, lines)

public:
    void OnCreate() override;

    Q_INVOKABLE void ManageChatBox();
    // True when the text was taken, so that the field can be emptied.
    Q_INVOKABLE bool SendMessage(const QString& p_text);

private:
    void ShowStoredLines();
};
