#pragma once

#include <QHash>
#include <QHostAddress>

#include <optional>

// How many connections each address holds open on the ports of this process, so that one address cannot take all
// that the process may open. An IPv6 host is given a whole /64, so it counts as one address.
class ConnectionsPerAddress {
public:
    explicit ConnectionsPerAddress(int p_largest) : _largest(p_largest) {}

    // False, and nothing counted, when the address already holds as many as it may.
    bool Take(const QHostAddress& p_address);
    void Give(const QHostAddress& p_address);
    int Count(const QHostAddress& p_address) const { return _open.value(KeyOf(p_address)); }
    int Largest() const { return _largest; }

    static QByteArray KeyOf(const QHostAddress& p_address);
    // The peer of a connection not yet made a socket; null when it cannot be told.
    static QHostAddress PeerOf(qintptr p_descriptor);
    // Takes the share of a new connection's peer, or closes the connection when that address has none left: closed
    // before a socket is made of it, a refused connection costs less than the socket would.
    std::optional<QHostAddress> TakeOrClose(qintptr p_descriptor);

private:
    int _largest;
    QHash<QByteArray, int> _open;
};
