#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <algorithm>
#include <vector>

struct RoomMember {
    int id = 0; // nicknames need not be unique
    QString nickname;
    QString country;
    bool isHost = false;
};

// Where a call stands in the room's one order, as the relay numbered it, and up to which number its sender had
// taken in the others' calls when it sent it. Zero where it is not known.
struct CallOrder {
    qint64 number = 0;
    qint64 senderAppliedUpTo = 0;
};

// The realtime room as a battle sees it. Online play answers it; there is at most one, and none in a local game.
class Room : public QObject {
    Q_OBJECT

public:
    enum class Audience { Others, All };

    // One that is not the battle's room (a connection that only chats) leaves Current() as it is.
    explicit Room(QObject* p_parent = nullptr, bool p_isCurrent = true);
    ~Room() override;

    static Room* Current() { return _current; }
    static bool IsInRoom() { return _current && _current->IsJoined(); }
    static bool IsLocalHost() { return IsInRoom() && _current->IsHost(); }
    // The newest room is the current one, unless another is made so.
    void MakeCurrent() { _current = this; }

    virtual bool IsConnected() const = 0;
    virtual bool IsJoined() const = 0;
    virtual bool IsHost() const = 0;
    // In the room's own order, the local member included.
    virtual std::vector<RoomMember> Members() const = 0;
    // A member whose connection has dropped is not among them, but keeps its seat for a while to come back to.
    virtual bool KeepsSeatOf(const QString&) const { return false; }
    // How long, in seconds, the room keeps the seat of a member whose connection has dropped.
    virtual int SeatSeconds() const { return kSeatSeconds; }
    static constexpr int kSeatSeconds = 300;

    // One member's messages arrive whole and in the order they were sent.
    virtual void Send(const QString& p_name, const QByteArray& p_payload, Audience p_audience) = 0;
    virtual void SendTo(const QString& p_name, const QByteArray& p_payload, const RoomMember& p_member) = 0;

    // Asked for by the player: the connection tries afresh, and the room it was in is joined again.
    virtual void ReconnectAndRejoin() = 0;
    // A connection that dropped without being asked to tries again by itself for a while; then it gives up.
    virtual bool IsReconnecting() const { return false; }
    // Out of the room for good: the others are told at once, and no seat is kept.
    virtual void Leave() = 0;
    // The connection goes; the room keeps the seat of a member who was in it.
    virtual void Disconnect() = 0;
    // Leaves as one whose connection dropped and takes the kept seat back at once: a host passes its role to the next
    // member that is there, and comes back as one who has entered.
    virtual void StepAside() = 0;

    // The last of the others' calls that this member's game has taken in, by its number; what it sends says so.
    void NoteApplied(qint64 p_number) { _applied = std::max(_applied, p_number); }
    qint64 Applied() const { return _applied; }

signals:
    // All of these come between frames.
    void MessageReceived(const QString& p_name, const QByteArray& p_payload, const RoomMember& p_sender,
                         const CallOrder& p_order = {});
    // In the room, also on coming back to it after a drop; or refused.
    void Joined();
    void JoinFailed(const QString& p_reason);
    void MemberEntered(const RoomMember& p_member);
    void MemberLeft(const RoomMember& p_member);
    void HostSwitched(const RoomMember& p_newHost);
    void Disconnected(const QString& p_cause, bool p_wasRequested);
    // Its tries to come back are over: only the player's asking starts them again.
    void GaveUpReconnecting(const QString& p_cause);

protected:
    qint64 _applied = 0;

private:
    static inline Room* _current = nullptr;
};
