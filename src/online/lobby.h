#pragma once

#include "ui/panel.h"

#include <QJsonObject>
#include <QStringList>

class GameData;
class PlayerSettings;

// A room of the lobby, as its row shows it.
struct RoomRow {
    Q_GADGET
    ROW_FIELD(QString, name)
    ROW_FIELD(QString, host)
    ROW_FIELD(QString, mapName)
    ROW_FIELD(QString, playerCount)
    ROW_FIELD(QString, rules)
    ROW_FIELD(bool, isOpen)

    bool operator==(const RoomRow&) const = default;
};

// The realtime tab outside a room: the rooms that hosts have opened in the region, and how many players wait in it.
// A room is made here from the game that the host tab loaded, and joined by a click on its row.
class LobbyPanel : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(QString, playerCount)
    PANEL_PROPERTY(bool, isReachable)
    PANEL_PROPERTY(int, hostedGames)
    PANEL_PROPERTY(int, region)
    PANEL_ROWS(RoomRow, rooms)
    Q_PROPERTY(QStringList regions MEMBER kRegions CONSTANT)

public:
    static inline Handle<LobbyPanel> instance;
    static inline const QStringList kRegions{"EU", "US", "Asia"};
    static constexpr int kLargestRoomName = 64;

    LobbyPanel() : Panel(false) {}

    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;

    Q_INVOKABLE void JoinRoom(int p_row);
    void JoinRoom(const QString& p_roomName);
    Q_INVOKABLE void ConnectToRegion(int p_index);
    // The host tab's realtime button: a room for the loaded game, with this player as its host.
    Q_INVOKABLE void CreateRoom();

    void RefreshRoomsSlots();

    // What the room tells the lobby and its members of the game and its rules, set once as it is made.
    static QJsonObject RoomProperties(const GameData& p_game, const PlayerSettings& p_settings);
    static QStringList LobbyKeys();
    // One line a rule, for the tooltip of a room's row.
    static QString RulesText(const QJsonObject& p_properties);
    // One place for each side of the map, within what a room can hold.
    static int RoomSize(const GameData& p_game);

private:
    void OnJoinFailed(const QString& p_reason);
    void ShowPlayerCount();
    Routine CR_RefreshPlayerCount();

    Routine _counter;
    bool _isJoining = false;
    QString _joining;
};
