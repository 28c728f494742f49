#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QTcpSocket>
#include <QUrl>

// A client of the rooms on a bare socket, which needs no event loop: it signs in (or comes as a guest, without a
// token), says what it is told, and reads only when asked to, so that one that is never asked reads no byte of what
// the server sends it, as a program that stalls or an attacker would.
class RawRoomClient {
public:
    // From an address of the loopback of its own, when one is given.
    RawRoomClient(const QUrl& p_address, const QByteArray& p_token, const QString& p_from = {});

    // Signed in, and not cut off by the server as far as a write shows.
    bool IsUp();
    void Say(const QJsonObject& p_head, const QByteArray& p_payload = {});
    // Takes what the server has sent, and throws it away.
    void Skip();

private:
    QTcpSocket _socket;
    bool _isWelcomed = false;
};
