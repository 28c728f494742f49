#pragma once

#include "ui/panel.h"

#include <QStringList>

struct RoomMember;

// A member of the room, or a free place that the computer takes if nobody does.
struct MemberRow {
    Q_GADGET
    ROW_FIELD(int, id)
    ROW_FIELD(QString, nickname)
    ROW_FIELD(bool, isHost)
    ROW_FIELD(bool, isLocal)
    ROW_FIELD(bool, canKick)
    ROW_FIELD(bool, isReady)
    ROW_FIELD(bool, playsFirst)
    ROW_FIELD(int, country)
    ROW_FIELD(QString, flag)
    ROW_FIELD(bool, isPlaceholder)

    bool operator==(const MemberRow&) const = default;
};

// The realtime tab inside a room: its members, the side each has chosen and whether it is ready; the host marks who
// plays first, may put a member out, and starts the game once everyone is set, which hands the game to the others.
class RoomPanel : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(bool, isInRoom)
    PANEL_PROPERTY(bool, isHost)
    PANEL_PROPERTY(bool, canStart)
    PANEL_PROPERTY(bool, isStarting)
    PANEL_PROPERTY(QString, mapName)
    PANEL_PROPERTY(QString, rules)
    // "None", then each side of the map, with its flag.
    PANEL_PROPERTY(QStringList, countries)
    PANEL_PROPERTY(QStringList, flags)
    PANEL_ROWS(MemberRow, members)

public:
    static inline Handle<RoomPanel> instance;
    static constexpr int kKeepAliveInBackground = 300;

    RoomPanel() : Panel(false) {}

    void OnCreate() override;
    void OnShow() override { _mapInBits.clear(); }
    void OnHide() override { _mapInBits.clear(); }

    Q_INVOKABLE void SetPlayerIsReady(bool p_isReady);
    Q_INVOKABLE void SetPlayerPlayingFirst(int p_row, bool p_isOn);
    Q_INVOKABLE void SetPlayerCountry(int p_option);
    Q_INVOKABLE void KickPlayer(int p_row);
    Q_INVOKABLE void LeaveRoom() { LeaveRoom(true); }
    // Another tab that opens leaves the room and keeps its place.
    void LeaveRoom(bool p_showsLobby);
    Q_INVOKABLE void StartGame_Button();

    // Everyone is ready and has a side of their own, and one of them plays first.
    bool CheckForStartButton() const;
    void RefreshPlayersSlots();

    // What has come of the game so far.
    const QByteArray& MapInBits() const { return _mapInBits; }
    bool HasReceivedGame() const { return _hasGame; }

private:
    void OnJoined();
    void OnMembersChanged();
    void OnHostSwitched();
    void OnMessage(const QString& p_name, const QByteArray& p_payload, const RoomMember& p_sender);
    void OnSceneLoadRequested();
    // The battle begins: a game closed and started again offers this room back while the room keeps the seat.
    static void RememberSeat();
    void RPC_KickPlayer();
    void RPC_SendAll(const QByteArray& p_message);
    // What leaving takes: the room's marks, its chat and the room itself.
    void Leave(bool p_showsLobby = true);
    void BackToLobby(bool p_showsLobby = true);
    Routine CR_StartGameCoroutine();

    QByteArray _mapInBits;
    bool _hasGame = false;
    // The member that this host marked to play first, 0 for none. A mark that a member set on itself counts for
    // nothing.
    int _playsFirstId = 0;
    Routine _start;
};
