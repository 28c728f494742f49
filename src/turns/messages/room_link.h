#pragma once

#include "engine/scene_object.h"
#include "model/room.h"

#include <deque>

class GameData;

// The battle's ear on the realtime room: action messages, members who come and go, and a lost connection.
class RoomLink : public QObject, public SceneObject {
public:
    // The longest game, uncompressed, that is handed to a member who joins late.
    static constexpr qsizetype kLargestHandOver = 500'000;

    void OnCreate() override;
    void OnRemove() override;
    void OnAppQuit() override;

    // Ends this battle between frames, and goes on with that game in its place.
    static void RestartWith(std::shared_ptr<GameData> p_game);
    // From a game's hand-over until its battle begins: what the others send meanwhile waits for the battle.
    static void HoldMessages();

private:
    struct Message {
        QString name;
        QByteArray payload;
        RoomMember sender;
    };

    void OnMessageReceived(const QString& p_name, const QByteArray& p_payload, const RoomMember& p_sender);
    void OnServiceDisconnected(const QString& p_cause, bool p_wasRequested);
    void OnMemberEntered(const RoomMember& p_member);
    void OnMemberLeft(const RoomMember& p_member);
    void OnHostSwitched();
    void DeliverMessages();
    void Reconnect();
    Routine CR_ReconnectCoroutine();

    // Both outlive a restart: the others play on while this member's board is being built.
    static inline std::deque<Message> _undelivered;
    static inline std::shared_ptr<GameData> _nextGame;
    static inline QMetaObject::Connection _holding;
};
