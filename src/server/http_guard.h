#pragma once

#include <QByteArray>
#include <QByteArrayView>

class ConnectionsPerAddress;
class QTcpSocket;

#include <functional>
#include <optional>

// Reads the head of each request on a connection as it comes, before the HTTP server reads it, and refuses what no
// route would take while only the head is in: a head beyond its bound or slower than its time, a body of no stated
// length or longer than its route takes, and a long body from a caller who is not signed in. It closes a connection
// that says nothing for too long, and one beyond its address's share of connections at once.
class HttpGuard {
public:
    struct Limits {
        qsizetype largestHead = 16 << 10;
        int headMilliseconds = 10000;
        int idleMilliseconds = 30000;
        // Longer bodies only from a caller who is signed in.
        qint64 largestAnonymousBody = 16 << 10;
        // Of the path of a request.
        std::function<qint64(QByteArrayView)> largestBody;
        // Of the Authorization header; nothing when it cannot be told for now, as while the database is out of reach.
        std::function<std::optional<bool>(const QByteArray&)> isSignedIn;
    };

    HttpGuard(Limits p_limits, ConnectionsPerAddress& p_connections)
        : _limits(std::move(p_limits)), _connections(p_connections)
    {}

    // Whether its address may open one more connection; Watch counts it.
    bool MayOpen(qintptr p_descriptor) const;
    // Watches a new connection before anything else reads it. False when its address holds its share already: the
    // caller closes it.
    bool Watch(QTcpSocket* p_socket);

    const Limits& Bounds() const { return _limits; }
    ConnectionsPerAddress& Connections() { return _connections; }

private:
    Limits _limits;
    ConnectionsPerAddress& _connections;
};
