/*
 * Keeps one seat in a small JSON file, so that it outlives the program. Remember replaces the
 * record, KeepFor reads it back and adds a deadline, Recall hands it out if account, server and
 * deadline agree, and Forget deletes it. A file that is absent or cannot be read counts as no
 * seat, so callers need not handle errors.
 */
#include "online/kept_seat.h"

#include "engine/error.h"
#include "engine/files.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
constexpr char kFile[] = "kept_seat.json";
constexpr qint64 kLargestFile = 4096;

QString Path()
{
    return Files::DataPath(kFile);
}

std::optional<KeptSeat::Seat> Read()
{
    if (!QFile::exists(Path()))
        return std::nullopt;
    try {
        // Bytes that are not JSON give an empty object here instead of an exception; the fields
        // then come out empty and the check on room and user turns them away.
        const QJsonObject entry = QJsonDocument::fromJson(Files::Read(Path(), kLargestFile)).object();
        KeptSeat::Seat seat{.room = entry.value("room").toString(),
                            .host = entry.value("host").toString(),
                            .mapName = entry.value("map").toString(),
                            .user = entry.value("user").toString(),
                            .server = entry.value("server").toString(),
                            .until = QDateTime::fromString(entry.value("until").toString(), Qt::ISODate)};
        if (seat.room.isEmpty() || seat.user.isEmpty())
            return std::nullopt;
        return seat;
    } catch (const Error&) {
        return std::nullopt;
    }
}

void Write(const KeptSeat::Seat& p_seat)
{
    // A null deadline is written as an empty string, which reads back as an invalid date, and
    // Recall takes that as no deadline.
    const QJsonObject entry{
        {"room", p_seat.room},     {"host", p_seat.host},
        {"map", p_seat.mapName},   {"user", p_seat.user},
        {"server", p_seat.server}, {"until", p_seat.until.isValid() ? p_seat.until.toString(Qt::ISODate) : QString()}};
    try {
        Files::Write(Path(), QJsonDocument(entry).toJson(QJsonDocument::Compact));
    } catch (const Error& p_error) {
        // Only the offer after a restart is lost.
        qWarning("The room to come back to could not be kept: %s", p_error.what());
    }
}
} // namespace

void KeptSeat::Remember(const Seat& p_seat)
{
    Write(p_seat);
}

void KeptSeat::KeepFor(int p_seconds)
{
    std::optional<Seat> seat = Read();
    if (!seat)
        return;
    // Counted in UTC, so a change of time zone does not move it: 60 seconds from 12:00:00 gives
    // 12:01:00.
    seat->until = QDateTime::currentDateTimeUtc().addSecs(p_seconds);
    Write(*seat);
}

std::optional<KeptSeat::Seat> KeptSeat::Recall(const QString& p_user, const QString& p_server)
{
    // A seat that does not match stays on disk, so another account's record survives this
    // question.
    const std::optional<Seat> seat = Read();
    // A battle that was never left as a connection goes, as when the game was killed, has no time: the room may
    // still keep the seat, and says so when it is asked.
    if (!seat || seat->user != p_user || seat->server != p_server ||
        (seat->until.isValid() && seat->until < QDateTime::currentDateTimeUtc()))
        return std::nullopt;
    return seat;
}

void KeptSeat::Forget()
{
    QFile::remove(Path());
}
