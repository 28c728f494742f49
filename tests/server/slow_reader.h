#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QTcpSocket>
#include <QUrl>

// A client of the rooms that signs in and says what it is told, but never reads a byte of what the server sends it,
// as a program that stalls or an attacker would.
class SlowReader {
public:
    SlowReader(const QUrl& p_address, const QByteArray& p_token);

    // Signed in, and not cut off by the server as far as a write shows.
    bool IsUp();
    void Say(const QJsonObject& p_head, const QByteArray& p_payload = {});

private:
    QTcpSocket _socket;
    bool _isWelcomed = false;
};
