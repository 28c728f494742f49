#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The realtime room whose battle this device was playing, remembered on disk: a game closed and started again offers
// it back while the room keeps the seat.
namespace KeptSeat {

struct Seat {
    QString room;
    QString host;
    QString mapName;
    // The account and the server that the seat is for.
    QString user;
    QString server;
    // Until when the room keeps it at the latest; null while the battle is played.
    QDateTime until;
};

void Remember(const Seat& p_seat);
// The connection goes, and the room keeps the seat for this many seconds from now.
void KeepFor(int p_seconds);
// The seat for this account on this server, while it may still be kept.
std::optional<Seat> Recall(const QString& p_user, const QString& p_server);
void Forget();

} // namespace KeptSeat
