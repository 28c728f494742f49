#include "model/room_frame.h"

#include <QJsonDocument>
#include <QtEndian>

QByteArray RoomFrame::Encode() const
{
    const QByteArray text = QJsonDocument(head).toJson(QJsonDocument::Compact);
    QByteArray bytes(4, '\0');
    bytes.reserve(4 + text.size() + payload.size());
    qToBigEndian(quint32(text.size()), bytes.data());
    bytes += text;
    bytes += payload;
    return bytes;
}

std::optional<RoomFrame> RoomFrame::Decode(const QByteArray& p_bytes)
{
    if (p_bytes.size() < 4 || p_bytes.size() > kLargestFrame)
        return std::nullopt;
    const quint32 headSize = qFromBigEndian<quint32>(p_bytes.constData());
    if (headSize > kLargestHead || headSize > quint32(p_bytes.size() - 4))
        return std::nullopt;
    QJsonParseError error;
    // Read in place: the head is parsed, not kept.
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(p_bytes.constData() + 4, qsizetype(headSize)), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    RoomFrame frame{document.object(), p_bytes.mid(4 + headSize)};
    if (frame.Type().isEmpty() || frame.payload.size() > kLargestPayload)
        return std::nullopt;
    return frame;
}
