#pragma once

// What the parts of the rooms' service share: a connection, a member and a room, and the few rules on names and sizes
// that more than one of them reads.

#include "server/database.h"
#include "server/rooms.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>

#include <algorithm>

struct RoomService::Client {
    std::unique_ptr<QWebSocket> socket;
    QString user;
    bool isGuest = false; // Came without a sign-in: it may chat, and nothing more.
    QString region;       // Empty until the client enters a lobby.
    QString roomName;     // Empty outside a room.
    int memberId = 0;
    bool inLobby = false;
    QElapsedTimer heard; // Since the last frame.
    bool isCut = false;  // Let go, for reading too slowly or signed out: nothing more is sent to it or heard from it.
    QByteArray authorization; // The sign-in it came with, asked again when the account's tokens are taken back.
    // The TCP connection under the WebSocket: what a turn of the event loop relays to the client is framed here and
    // gathered, then written to it in one go once the turn is over.
    QPointer<QTcpSocket> carrier;
    QByteArray gathered;
    bool isGathering = false;
    qint64 waiting = 0; // In the socket as the turn began.
};

struct RoomService::Member {
    int id = 0;
    QString user;
    QJsonObject properties;
    Client* client = nullptr; // None while the seat is kept for a member who dropped out.
    std::unique_ptr<QTimer> seat;
};

struct RoomService::RealtimeRoom {
    QString name;
    QString region;
    int size = 2;
    bool isOpen = true;
    bool isVisible = true;
    QJsonObject properties;
    QStringList lobbyKeys;
    std::vector<std::unique_ptr<Member>> members; // In the order they first came.
    int hostId = 0;
    int nextId = 1;
    // How long a dropped member's seat is kept, and how long the room stays once no member is active, in seconds.
    int memberTtl = 0;
    int emptyTtl = 0;
    std::unique_ptr<QTimer> emptyTimer;
    // The number of the last call relayed: every member hears the calls in this one order.
    qint64 calls = 0;

    Member* Find(int p_id) const
    {
        const auto found = std::ranges::find(members, p_id, [](const auto& p_member) { return p_member->id; });
        return found == members.end() ? nullptr : found->get();
    }
    int ActiveCount() const
    {
        return int(std::ranges::count_if(members, [](const auto& p_member) { return p_member->client != nullptr; }));
    }
};

namespace RoomRecords {
inline const QString kDefaultRegion = "EU";
inline constexpr char kLobbyBetweenProcesses[] = "salient_lobby";
// The bytes that may wait to be sent to one connection: many of the largest frames, far more than a map handed over
// piece by piece or the lobby of a busy region.
inline constexpr qint64 kLargestBacklog = 8 << 20;
// How long a connection that is told to close may take to say that it has.
inline constexpr int kClosingMilliseconds = 5000;

// What the database says of the other processes' rooms must not take the rooms down: it is logged and skipped.
template <class Function> void Guarded(const QString& p_what, Function&& p_function)
{
    try {
        p_function();
    } catch (const DatabaseUnavailable&) {
        // The database tells of its loss and its return itself.
    } catch (const DatabaseError& error) {
        ServerCore::Log(QString("Rooms: %1 failed: %2").arg(p_what, error.what()));
    }
}

inline bool IsPlainName(const QString& p_text, int p_longest)
{
    return !p_text.isEmpty() && p_text.size() <= p_longest && std::ranges::none_of(p_text, [](QChar p_char) {
        return p_char.unicode() < 0x20 || p_char.unicode() == 0x7f;
    });
}

inline qsizetype SizeOf(const QJsonObject& p_object)
{
    return QJsonDocument(p_object).toJson(QJsonDocument::Compact).size();
}
} // namespace RoomRecords
