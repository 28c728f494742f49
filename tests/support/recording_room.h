#pragma once

#include "model/room.h"
#include "model/stream/object_stream.h"
#include "model/turn_state.h"

#include <QStringList>

// A realtime room that keeps what is sent to it. The game counts as realtime for as long as it exists.
class RecordingRoom : public Room {
public:
    struct Message {
        QString name;
        ObjectGraph arguments;
        QString receiver; // Rpc::kOthers, Rpc::kAll or a member's id
        QByteArray payload;
    };

    RecordingRoom() { TurnState::NoteWhetherRealtime(); }
    ~RecordingRoom() override
    {
        isJoined = false;
        TurnState::NoteWhetherRealtime();
    }

    bool IsConnected() const override { return isJoined; }
    bool IsJoined() const override { return isJoined; }
    bool IsHost() const override { return isHost; }
    std::vector<RoomMember> Members() const override { return members; }
    bool KeepsSeatOf(const QString& p_nickname) const override { return seats.contains(p_nickname); }
    void ReconnectAndRejoin() override { isJoined = true; }
    void Leave() override
    {
        isJoined = false;
        hasLeft = true;
    }
    void Disconnect() override { isJoined = false; }
    void StepAside() override { ++stepsAside; }

    void Send(const QString& p_name, const QByteArray& p_payload, Audience p_audience) override
    {
        sent.push_back({p_name, StaticClass::ConvertByteArrayToObject(p_payload),
                        p_audience == Audience::All ? Rpc::kAll : Rpc::kOthers, p_payload});
    }

    void SendTo(const QString& p_name, const QByteArray& p_payload, const RoomMember& p_member) override
    {
        sent.push_back(
            {p_name, StaticClass::ConvertByteArrayToObject(p_payload), QString::number(p_member.id), p_payload});
    }

    QStringList SentNames() const
    {
        QStringList names;
        for (const Message& message : sent)
            names << message.name;
        return names;
    }

    bool isJoined = true;
    bool isHost = true;
    // For good, with no seat kept.
    bool hasLeft = false;
    std::vector<RoomMember> members;
    // Of members whose connection has dropped.
    QStringList seats;
    std::vector<Message> sent;
    int stepsAside = 0;
};
