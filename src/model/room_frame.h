#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <optional>

// One message between a realtime client and the room relay: a JSON head that says what it is, and for a call the
// bytes it carries, which the relay never reads. On the wire: the head's length as four big-endian bytes, the head,
// then the bytes.
struct RoomFrame {
    QJsonObject head;
    QByteArray payload;

    // The largest payload of one call, and of a whole frame.
    static constexpr qint64 kLargestPayload = 512 << 10;
    static constexpr qint64 kLargestHead = 64 << 10;
    static constexpr qint64 kLargestFrame = kLargestPayload + kLargestHead + 4;

    QString Type() const { return head.value("t").toString(); }

    QByteArray Encode() const;
    // A head already written as compact JSON, joined to its payload as Encode joins them.
    static QByteArray Join(const QByteArray& p_head, const QByteArray& p_payload);
    // Nothing for bytes that are not a frame: too short or too long, a head that is not a JSON object or has no type.
    static std::optional<RoomFrame> Decode(const QByteArray& p_bytes);
};
