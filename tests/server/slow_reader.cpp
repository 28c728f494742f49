/*
 * Plays a websocket client that signs in and then stops reading, over a bare TCP socket, so that
 * it controls how much is taken in. The constructor sends the upgrade request by hand and waits
 * for the welcome; Say then writes frames, and IsUp tells whether the server still keeps the
 * connection.
 */
#include "server/slow_reader.h"

#include "model/room_frame.h"
#include "support/turn_server.h"

#include <QtEndian>

namespace {
// A client's frame, binary and whole; its mask of zeros leaves the bytes as they are, which the protocol allows.
QByteArray MaskedFrame(const QByteArray& p_bytes)
{
    QByteArray frame(1, char(0x82));
    const qint64 size = p_bytes.size();
    // The length takes the shortest form: 100 bytes fit in the second byte, 300 need the mark 126
    // and two bytes, 01 2C, in network order.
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

SlowReader::SlowReader(const QUrl& p_address, const QByteArray& p_token)
{
    _socket.connectToHost(p_address.host(), quint16(p_address.port()));
    if (!_socket.waitForConnected(5000))
        return;
    _socket.write(QString("GET %1 HTTP/1.1\r\nHost: %2:%3\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                          "Sec-WebSocket-Key: c2xvdyByZWFkZXIga2V5IQ==\r\nSec-WebSocket-Version: 13\r\n"
                          "Authorization: Bearer %4\r\n\r\n")
                      .arg(p_address.path(), p_address.host())
                      .arg(p_address.port())
                      .arg(QString::fromLatin1(p_token))
                      .toLatin1());
    // It reads the answer to its sign-in and the welcome that follows, and nothing more.
    QByteArray heard;
    _isWelcomed = WaitFor([&] {
        heard += _socket.readAll();
        return heard.contains("101 Switching Protocols") && heard.contains("welcome");
    });
    // From here Qt takes in at most one byte, so what the server sends piles up on the way.
    _socket.setReadBufferSize(1);
}

bool SlowReader::IsUp()
{
    if (!_isWelcomed || _socket.state() != QAbstractSocket::ConnectedState)
        return false;
    // Writing makes a connection that the server has dropped show in the socket's state.
    Say({{"t", "ping"}});
    _socket.waitForBytesWritten(50);
    return _socket.state() == QAbstractSocket::ConnectedState;
}

void SlowReader::Say(const QJsonObject& p_head, const QByteArray& p_payload)
{
    _socket.write(MaskedFrame(RoomFrame{p_head, p_payload}.Encode()));
    _socket.flush();
}
