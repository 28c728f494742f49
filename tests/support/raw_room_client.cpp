#include "support/raw_room_client.h"

#include "model/room_frame.h"
#include <QElapsedTimer>

#include <QtEndian>

namespace {
// A client's frame, binary and whole; its mask of zeros leaves the bytes as they are, which the protocol allows.
QByteArray MaskedFrame(const QByteArray& p_bytes)
{
    QByteArray frame(1, char(0x82));
    const qint64 size = p_bytes.size();
    if (size < 126) {
        frame += char(0x80 | size);
    } else if (size < 65536) {
        frame += char(0x80 | 126);
        quint16 length = qToBigEndian(quint16(size));
        frame += QByteArray(reinterpret_cast<const char*>(&length), 2);
    } else {
        frame += char(0x80 | 127);
        quint64 length = qToBigEndian(quint64(size));
        frame += QByteArray(reinterpret_cast<const char*>(&length), 8);
    }
    frame += QByteArray(4, '\0');
    return frame + p_bytes;
}
} // namespace

RawRoomClient::RawRoomClient(const QUrl& p_address, const QByteArray& p_token, const QString& p_from)
{
    if (!p_from.isEmpty())
        _socket.bind(QHostAddress(p_from));
    _socket.connectToHost(p_address.host(), quint16(p_address.port()));
    if (!_socket.waitForConnected(5000))
        return;
    _socket.write(
        QString("GET %1 HTTP/1.1\r\nHost: %2:%3\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                "Sec-WebSocket-Key: c2xvdyByZWFkZXIga2V5IQ==\r\nSec-WebSocket-Version: 13\r\n"
                "%4\r\n")
            .arg(p_address.path(), p_address.host())
            .arg(p_address.port())
            .arg(p_token.isEmpty() ? QString() : "Authorization: Bearer " + QString::fromLatin1(p_token) + "\r\n")
            .toLatin1());
    // It reads the answer to its sign-in and the welcome that follows, and then only what it is asked to.
    QByteArray heard;
    QElapsedTimer clock;
    clock.start();
    while (!(heard.contains("101 Switching Protocols") && heard.contains("welcome")) && clock.elapsed() < 20'000 &&
           _socket.state() == QAbstractSocket::ConnectedState) {
        _socket.waitForReadyRead(100);
        heard += _socket.readAll();
    }
    _isWelcomed = heard.contains("101 Switching Protocols") && heard.contains("welcome");
    _socket.setReadBufferSize(1);
}

bool RawRoomClient::IsUp()
{
    if (!_isWelcomed || _socket.state() != QAbstractSocket::ConnectedState)
        return false;
    Say({{"t", "ping"}});
    _socket.waitForBytesWritten(50);
    return _socket.state() == QAbstractSocket::ConnectedState;
}

void RawRoomClient::Say(const QJsonObject& p_head, const QByteArray& p_payload)
{
    _socket.write(MaskedFrame(RoomFrame{p_head, p_payload}.Encode()));
    // As fast as the server takes it, and no faster.
    _socket.waitForBytesWritten(1000);
}

void RawRoomClient::Skip()
{
    _socket.setReadBufferSize(0);
    _socket.waitForReadyRead(0);
    _socket.readAll();
    _socket.setReadBufferSize(1);
}
