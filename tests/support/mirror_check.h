#pragma once

#include "model/room.h"

#include <QStringList>

#include <functional>

// Shows that the action messages of a game are enough to keep another member in step. Create it once the rules are
// chosen, before the battle opens: it is the room, and makes this member the host and the player of every human side.
class MirrorCheck : public Room {
public:
    MirrorCheck();
    ~MirrorCheck() override;

    // Keeps a copy of the running game, and every message from now on.
    void StartRecording();
    // Opens that copy as a guest and feeds it the messages. The units, hexes and money must be those of the played
    // game at each end of turn, and at the last, and so must every stored field of the game. p_openBattle builds and
    // starts the scene from the game in GameData.
    void ExpectGuestToKeepInStep(const std::function<void()>& p_openBattle);

    bool HasSent(QLatin1StringView p_name) const;

    bool IsConnected() const override { return _isJoined; }
    bool IsJoined() const override { return _isJoined; }
    bool IsHost() const override { return _isHost; }
    std::vector<RoomMember> Members() const override;
    void Send(const QString& p_name, const QByteArray& p_payload, Audience) override;
    void SendTo(const QString&, const QByteArray&, const RoomMember&) override {}
    void ReconnectAndRejoin() override {}
    void Leave() override {}
    void Disconnect() override {}
    void StepAside() override {}

private:
    struct Message {
        QString name;
        QByteArray payload;
        // Only for an end of turn: what it was about, and the whole game as the digest of a room's members sees it.
        QStringList gameBefore;
        QByteArray storedBefore;
    };

    QByteArray _start;
    std::vector<Message> _messages;
    QStringList _sentByGuest;
    bool _isHost = true;
    bool _isJoined = true;
};
