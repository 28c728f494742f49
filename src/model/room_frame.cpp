/*
 * Packs a JSON head and raw payload into one length-prefixed byte array, and takes such bytes
 * apart again, testing each size before using it.
 */
#include "model/room_frame.h"

#include <QJsonDocument>
#include <QtEndian>

QByteArray RoomFrame::Encode() const
{
    return Join(QJsonDocument(head).toJson(QJsonDocument::Compact), payload);
}

QByteArray RoomFrame::Join(const QByteArray& p_head, const QByteArray& p_payload)
{
    QByteArray bytes(4, '\0');
    bytes.reserve(4 + p_head.size() + p_payload.size());
    qToBigEndian(quint32(p_head.size()), bytes.data());
    bytes += p_head;
    bytes += p_payload;
    return bytes;
}

std::optional<RoomFrame> RoomFrame::Decode(const QByteArray& p_bytes)
{
    if (p_bytes.size() < 4 || p_bytes.size() > kLargestFrame)
        return std::nullopt;
    const quint32 headSize = qFromBigEndian<quint32>(p_bytes.constData());
    // The first test ensured at least 4 bytes, so the subtraction cannot wrap: 10 bytes leave room
    // for a head of at most 6.
    if (headSize > kLargestHead || headSize > quint32(p_bytes.size() - 4))
        return std::nullopt;
    QJsonParseError error;
    // Read in place: the head is parsed, not kept.
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(p_bytes.constData() + 4, qsizetype(headSize)), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    RoomFrame frame{document.object(), p_bytes.mid(4 + headSize)};
    // A small head leaves room within the frame limit for an oversized payload, hence this
    // separate check.
    if (frame.Type().isEmpty() || frame.payload.size() > kLargestPayload)
        return std::nullopt;
    return frame;
}
