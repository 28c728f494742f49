#pragma once

#include "engine/scene_object.h"
#include "model/room.h"

#include <deque>
#include <optional>
#include <set>

class GameData;

// The battle's ear on the realtime room: action messages, members who come and go, and a lost connection.
class RoomLink : public QObject, public SceneObject {
public:
    void OnCreate() override;
    void OnRemove() override;
    void OnAppQuit() override;

    // Ends this battle between frames, and goes on with that game in its place. Of what the others sent meanwhile,
    // only what that game lacks is applied to it.
    static void RestartWith(std::shared_ptr<GameData> p_game);
    // From a game's hand-over until its battle begins: what the others send meanwhile waits for the battle.
    static void HoldMessages();
    // From the menu, back on the seat that the room kept after the game was started again: what the room sends waits,
    // and the host's game, once it has come whole, opens the battle.
    static void AwaitHostsGameFromMenu();
    // The host's game did not come whole. A member whose own game parted from the room's when its connection dropped
    // cannot play on with it: it leaves the room for the menu, and is told why there.
    static void FailHandOver(const QString& p_reason);

private:
    struct Message {
        QString name;
        QByteArray payload;
        RoomMember sender;
        CallOrder order;
    };

    void OnMessageReceived(const QString& p_name, const QByteArray& p_payload, const RoomMember& p_sender,
                           const CallOrder& p_order);
    void OnServiceDisconnected(const QString& p_cause, bool p_wasRequested);
    // The connection tried to come back by itself for as long as a player would wait: now the player is asked.
    void OnGaveUpReconnecting(const QString& p_cause);
    void OnJoined();
    void OnMemberEntered(const RoomMember& p_member);
    void OnMemberLeft(const RoomMember& p_member);
    void OnHostSwitched(const RoomMember& p_newHost);
    static void TakeUpComputersTurn();
    // A member waiting for the host's game when the host changed: it is handed over as on an entry, once for each.
    void OnGameAskedFor(const RoomMember& p_member);
    // The latest entry of a member counts: a game handed over for an earlier one would restart it again.
    void HandOverTo(const RoomMember& p_member);
    // The host's game among what has come, once all its pieces have: where they are, and the call that they make
    // together.
    struct HostsGame {
        std::vector<size_t> pieces;
        QByteArray bytes;
        QByteArray payload;
    };
    static std::optional<HostsGame> FindHostsGame();
    // Takes the host's game that has come out of what waits, and delivers it as the one call its pieces make.
    static void DeliverHostsGame(const HostsGame& p_found);
    // Whether the game that this member waits for is here or on its way already.
    static bool HasHostsGameCome();
    static void InstallHostsGame(const GameData& p_game);
    void DeliverMessages();
    // The host's game for this member, once it has come: false while it has not.
    bool TakeHostsGame();
    static void Deliver(const Message& p_message);
    // The host hands its game over only once it has applied all that it has heard: the newcomer heard none of it.
    void HandOverWhenSettled();
    void StopAwaiting();
    // The member's human side whose turn it is is the host's to play until that turn ends.
    static void LeaveTurnToHost(const QString& p_nickname);
    static bool IsHostPlayingTurnOf(const RoomMember& p_member);
    void Reconnect();
    // While the connection tries to come back, the player sees that it does, and then that it is back.
    void ShowReconnecting();
    Routine CR_ReconnectCoroutine();

    std::vector<RoomMember> _handOverTo;
    // Members handed the game since they last entered, by id.
    std::set<int> _handedOver;
    // Once in each wait for the host's game: the one that hosts next may be waiting too.
    bool _hasSteppedAside = false;
    Routine _reconnecting;

    // These outlive a restart: the others play on while this member's board is being built.
    static inline std::deque<Message> _undelivered;
    static inline std::shared_ptr<GameData> _nextGame;
    static inline QMetaObject::Connection _holding;
    static inline QMetaObject::Connection _awaitingInMenu;
    // The hand-over being applied, and whether the battle being built is the host's game.
    static inline const Message* _handOver = nullptr;
    static inline bool _isHostsGame = false;
};
