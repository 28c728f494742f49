#include "server/room_records.h"

#include <QFile>
#include <QHostInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

#include <QtEndian>

#include <utility>

using namespace RoomRecords;

namespace {
// The address's share is given back once, when the connection ends or its socket goes, whichever comes first.
void GiveBackWhenGone(QTcpSocket* p_socket, ConnectionsPerAddress& p_connections, const QHostAddress& p_peer)
{
    auto isGiven = std::make_shared<bool>(false);
    const auto give = [&p_connections, p_peer, isGiven] {
        if (!std::exchange(*isGiven, true))
            p_connections.Give(p_peer);
    };
    QObject::connect(p_socket, &QAbstractSocket::disconnected, give);
    QObject::connect(p_socket, &QObject::destroyed, give);
}

// The rooms' port counts each connection against its address's share, with those of the HTTP port, from the moment
// it comes: one beyond the share is closed before anything is read from it, TLS handshake included.
class RoomsTcpServer : public QTcpServer {
public:
    RoomsTcpServer(ConnectionsPerAddress& p_connections, RoomSenders& p_senders)
        : _connections(p_connections), _senders(p_senders)
    {}

protected:
    void incomingConnection(qintptr p_descriptor) override
    {
        const std::optional<QHostAddress> peer = _connections.TakeOrClose(p_descriptor);
        if (!peer)
            return;
        auto* socket = new RelaySocket(_senders, this);
        if (!socket->setSocketDescriptor(p_descriptor)) {
            _connections.Give(*peer);
            delete socket;
            return;
        }
        GiveBackWhenGone(socket, _connections, *peer);
        addPendingConnection(socket);
    }

private:
    ConnectionsPerAddress& _connections;
    RoomSenders& _senders;
};

class RoomsSslServer : public QSslServer {
public:
    explicit RoomsSslServer(ConnectionsPerAddress& p_connections) : _connections(p_connections)
    {
        connect(this, &QSslServer::startedEncryptionHandshake, this, [this](QSslSocket* p_socket) {
            if (_arriving.isNull())
                return;
            GiveBackWhenGone(p_socket, _connections, _arriving);
            _arriving.clear();
        });
    }

protected:
    void incomingConnection(qintptr p_descriptor) override
    {
        const std::optional<QHostAddress> peer = _connections.TakeOrClose(p_descriptor);
        if (!peer)
            return;
        _arriving = *peer;
        QSslServer::incomingConnection(p_descriptor);
        // No socket was made of it.
        if (!_arriving.isNull()) {
            _connections.Give(*peer);
            _arriving.clear();
        }
    }

private:
    ConnectionsPerAddress& _connections;
    QHostAddress _arriving;
};
} // namespace

RoomService::RoomService(ServerCore& p_core)
    : _core(p_core), _listener(p_core.Settings().UsesTls()
                                   ? std::unique_ptr<QTcpServer>(std::make_unique<RoomsSslServer>(p_core.Connections()))
                                   : std::make_unique<RoomsTcpServer>(p_core.Connections(), _senders)),
      _server("salient-server", QWebSocketServer::NonSecureMode)
{
    // A connection has this long for its TLS handshake, and again for its WebSocket one; once in, it says something
    // at least every idle time.
    const int handshake = p_core.Settings().handshakeSeconds * 1000;
    if (auto* tls = qobject_cast<QSslServer*>(_listener.get()))
        tls->setHandshakeTimeout(handshake);
    connect(_listener.get(), &QTcpServer::pendingConnectionAvailable, this, &RoomService::Upgrade);
    connect(&_server, &QWebSocketServer::newConnection, this, &RoomService::Accept);
    connect(&_silence, &QTimer::timeout, this, &RoomService::DropSilent);
    _core.Users().OnRevoked([self = QPointer<RoomService>(this)](const QString& p_user, bool p_isDeleted) {
        if (!self)
            return;
        self->SignOut(p_user, p_isDeleted);
        self->ToOtherProcesses({{"kind", "revoked"}, {"user", p_user}, {"deleted", p_isDeleted}});
    });
    _silence.start(std::clamp(p_core.Settings().idleSeconds * 250, 100, 1000));
}

quint16 RoomService::Listen()
{
    const ServerSettings& settings = _core.Settings();
    if (settings.UsesTls()) {
        QFile certificateFile(settings.certificate);
        QFile keyFile(settings.privateKey);
        if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
            return 0;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(&certificateFile, QSsl::Pem));
        tls.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem));
        static_cast<QSslServer&>(*_listener).setSslConfiguration(tls);
    }
    if (!_listener->listen(QHostAddress(settings.address), settings.roomsPort))
        return 0;
    const QHostAddress address(settings.address);
    const QString host = !settings.publicHost.isEmpty() ? settings.publicHost
                         : address == QHostAddress::AnyIPv4 || address == QHostAddress::Any || address.isNull()
                             ? QHostInfo::localHostName()
                             : settings.address;
    _ownAddress = QString("%1://%2:%3/rooms").arg(settings.UsesTls() ? "wss" : "ws", host).arg(_listener->serverPort());
    // Entries of an earlier run of this process are of rooms that went with it.
    _core.Db().Change("DELETE FROM rooms WHERE address = ?", {_ownAddress});
    _core.Db().Listen(kLobbyBetweenProcesses, [this](const QString& p_payload) { HearOtherLobby(p_payload); });
    _chat.Start(_ownAddress);
    // A process that starts asks the others how many wait in their lobbies.
    ToOtherProcesses({{"kind", "roll"}});
    if (_core.Db().IsPostgres()) {
        _core.Db().OnReconnected([self = QPointer<RoomService>(this)] {
            if (self)
                self->TellAgain();
        });
        Beat();
        connect(&_heartbeat, &QTimer::timeout, this, &RoomService::Beat);
        _heartbeat.start(std::max(100, settings.idleSeconds * 1000 / 3));
    }
    return _listener->serverPort();
}

RoomService::~RoomService()
{
    // Closing sockets say so: nothing of this service may hear it any more.
    for (const auto& client : _clients)
        if (client->socket)
            client->socket->disconnect(this);
}

void RoomService::Upgrade()
{
    // A TLS connection comes once its handshake is done.
    while (QTcpSocket* socket = _listener->nextPendingConnection()) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // One that has not asked for its WebSocket in time goes, with its share of the address.
        const Peer peer{socket->peerAddress().toString(), socket->peerPort()};
        // Gone before its time is up, it leaves no mark that a later connection from its port could pass for.
        connect(socket, &QObject::destroyed, this, [this, peer] {
            _upgraded.erase(peer);
            _carriers.erase(peer);
        });
        _carriers[peer] = socket;
        QTimer::singleShot(
            _core.Settings().handshakeSeconds * 1000, socket, [this, socket = QPointer<QTcpSocket>(socket), peer] {
                if (_upgraded.erase(peer) == 0 && socket) {
                    ServerCore::Log(QString("Rooms: %1 took too long to ask for the rooms").arg(peer.first));
                    socket->abort();
                }
            });
        _server.handleConnection(socket);
    }
}

void RoomService::Accept()
{
    while (_server.hasPendingConnections()) {
        std::unique_ptr<QWebSocket> socket(_server.nextPendingConnection());
        const Peer peer{socket->peerAddress().toString(), socket->peerPort()};
        _upgraded.insert(peer);
        QPointer<QTcpSocket> carrier;
        if (const auto found = _carriers.find(peer); found != _carriers.end()) {
            carrier = found->second;
            _carriers.erase(found);
        }
        const QByteArray authorization = socket->request().rawHeader("Authorization");
        const bool isGuest = authorization.isEmpty();
        std::optional<QString> user;
        try {
            user = isGuest ? GuestName() : _core.Users().UserOfAuthorization(authorization);
        } catch (const DatabaseError& error) {
            // The client comes again by itself, as after any drop.
            ServerCore::Log(QString("Rooms: could not check a sign-in: %1").arg(error.what()));
            socket->close(QWebSocketProtocol::CloseCodeBadOperation, "Try again later");
            socket.release()->deleteLater();
            continue;
        }
        if (user && IsBanned(*user)) {
            ServerCore::Log(QString("Rooms: refused %1, who is banned").arg(*user));
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, "Banned");
            socket.release()->deleteLater();
            continue;
        }
        if (!user) {
            ServerCore::Log(QString("Rooms: refused a connection from %1 without a good token")
                                .arg(socket->peerAddress().toString()));
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, "Not signed in");
            socket.release()->deleteLater();
            continue;
        }
        socket->setMaxAllowedIncomingMessageSize(RoomFrame::kLargestFrame);
        socket->setMaxAllowedIncomingFrameSize(RoomFrame::kLargestFrame);
        auto client = std::make_unique<Client>();
        client->user = *user;
        client->isGuest = isGuest;
        client->authorization = authorization;
        client->socket = std::move(socket);
        client->carrier = carrier;
        client->heard.start();
        Client* raw = client.get();
        _clients.push_back(std::move(client));
        // Whatever was gathered for it goes before the closing frame, whoever closes.
        connect(raw->socket.get(), &QWebSocket::aboutToClose, this, [this, raw] { WriteGathered(*raw); });
        connect(raw->socket.get(), &QWebSocket::binaryMessageReceived, this,
                [this, raw](const QByteArray& p_bytes) { Receive(*raw, p_bytes); });
        connect(raw->socket.get(), &QWebSocket::textMessageReceived, this, [raw](const QString&) {
            ServerCore::Log(QString("Rooms: dropped a text frame from %1").arg(raw->user));
        });
        connect(raw->socket.get(), &QWebSocket::disconnected, this, [this, raw] { Drop(*raw); });
        ServerCore::Log(QString("Rooms: %1 connected").arg(raw->user));
        // The client says something at least this often, if only that it is there.
        Send(*raw, {{"t", "welcome"}, {"user", raw->user}, {"idle", _core.Settings().idleSeconds}});
        _chat.Connected(raw, raw->user);
    }
}

std::optional<QString> RoomService::GuestName()
{
    // A guest's name is nobody else's, signed in or online, so that no line of a guest passes for an account's.
    for (int tries = 0; tries < 100; ++tries) {
        const QString name = QString("Guest%1").arg(QRandomGenerator::global()->bounded(kGuestNumbers));
        const bool isTaken =
            std::ranges::any_of(_clients, [&](const auto& p_client) { return p_client->user == name; });
        if (!isTaken && !_core.Users().Exists(name))
            return name;
    }
    return std::nullopt;
}

void RoomService::SignOut(const QString& p_user, bool p_isDeleted)
{
    // Each connection of the account is asked again for its token: one that signed in anew since keeps going.
    std::vector<Client*> revoked;
    for (const auto& client : _clients)
        if (!client->isGuest && client->user == p_user && client->socket && !client->isCut && !IsStillSignedIn(*client))
            revoked.push_back(client.get());
    for (Client* client : revoked) {
        ServerCore::Log(QString("Rooms: %1 is signed out").arg(p_user));
        // An account that is gone gives up its seats; one with a new password keeps them for whoever signs in with it.
        if (p_isDeleted)
            Leave(*client, false);
        client->isCut = true;
        // Closing may drop the connection at once, and the client with it.
        const QPointer<QWebSocket> socket = client->socket.get();
        QTimer::singleShot(kClosingMilliseconds, socket, [socket] {
            if (socket)
                socket->abort();
        });
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated, "Signed out");
    }
    if (!p_isDeleted)
        return;
    // Whoever takes the name again is somebody else: no seat kept for the old account waits for the new one.
    std::vector<std::pair<QString, int>> seats;
    for (const auto& [name, room] : _rooms)
        for (const auto& member : room->members)
            if (member->user == p_user)
                seats.emplace_back(name, member->id);
    for (const auto& [name, id] : seats)
        if (const auto room = _rooms.find(name); room != _rooms.end()) {
            ServerCore::Log(QString("Rooms: the seat of %1 in %2 goes with the account").arg(p_user, name));
            RemoveMember(*room->second, id, false);
        }
}

bool RoomService::IsStillSignedIn(Client& p_client)
{
    try {
        return _core.Users().UserOfAuthorization(p_client.authorization) == p_client.user;
    } catch (const DatabaseError&) {
        // It cannot be told now; the next sign-in is checked as always.
        return true;
    }
}

RoomService::Client& RoomService::DetachedClient(const QString& p_user)
{
    auto client = std::make_unique<Client>();
    client->user = p_user;
    _clients.push_back(std::move(client));
    return *_clients.back();
}

void RoomService::Drop(Client& p_client)
{
    ServerCore::Log(QString("Rooms: %1 disconnected").arg(p_client.user));
    Leave(p_client, true);
    _chat.Disconnected(&p_client, p_client.user);
    if (p_client.isGathering)
        std::erase(_gathering, &p_client);
    const QString region = p_client.inLobby ? p_client.region : QString();
    if (p_client.socket) {
        p_client.socket->disconnect(this);
        p_client.socket.release()->deleteLater();
    }
    _clients.remove_if([&p_client](const auto& p_entry) { return p_entry.get() == &p_client; });
    if (!region.isEmpty())
        AnnounceOutside(region);
}

void RoomService::Refuse(Client& p_client, const QString& p_why)
{
    ServerCore::Log(QString("Rooms: dropped a frame from %1: %2").arg(p_client.user, p_why));
}

void RoomService::Receive(Client& p_client, const QByteArray& p_bytes)
{
    // What a connection that is let go still sends counts for nothing.
    if (p_client.isCut)
        return;
    p_client.heard.restart();
    // Most of what comes is calls, each read at once.
    if (const std::optional<CallHead> call = ReadPlainCall(p_bytes)) {
        if (p_client.isGuest)
            return Refuse(p_client, "a room's frame from a guest");
        const qsizetype payloadAt = 4 + qsizetype(qFromBigEndian<quint32>(p_bytes.constData()));
        return Relay(p_client, *call,
                     QByteArray::fromRawData(p_bytes.constData() + payloadAt, p_bytes.size() - payloadAt));
    }
    const std::optional<RoomFrame> frame = RoomFrame::Decode(p_bytes);
    if (!frame)
        return Refuse(p_client, "not a frame");
    const QString type = frame->Type();
    if (type == "ping")
        return;
    if (_chat.Receive(&p_client, p_client.user, *frame))
        return;
    if (p_client.isGuest)
        return Refuse(p_client, "a room's frame from a guest");
    if (type == "lobby")
        EnterLobby(p_client, *frame);
    else if (type == "create")
        Create(p_client, *frame);
    else if (type == "join")
        Join(p_client, *frame);
    else if (type == "leave")
        Leave(p_client, frame->head.value("inactive").toBool());
    else if (type == "props" && frame->head.contains("remove"))
        RemoveProperties(p_client, *frame);
    else if (type == "props")
        SetProperties(p_client, *frame);
    else if (type == "flags")
        SetRoomFlags(p_client, *frame);
    else if (type == "call")
        Relay(p_client, CallHeadOf(frame->head), frame->payload);
    else if (type == "load")
        LoadScene(p_client);
    else
        Refuse(p_client, "unknown type");
}

void RoomService::DropSilent()
{
    const qint64 longest = qint64(_core.Settings().idleSeconds) * 1000;
    // Closing one takes it from the list: the silent are found first.
    std::vector<QPointer<QWebSocket>> silent;
    for (const auto& client : _clients)
        if (client->socket && client->heard.isValid() && client->heard.elapsed() > longest &&
            client->socket->state() == QAbstractSocket::ConnectedState) {
            ServerCore::Log(QString("Rooms: %1 said nothing for too long").arg(client->user));
            silent.emplace_back(client->socket.get());
        }
    for (const QPointer<QWebSocket>& socket : silent)
        if (socket)
            socket->abort();
}

void RoomService::SendTo(void* p_client, const QJsonObject& p_head, const QByteArray& p_payload)
{
    Send(*static_cast<Client*>(p_client), p_head, p_payload);
}

void RoomService::Send(Client& p_client, const QJsonObject& p_head, const QByteArray& p_payload)
{
    Deliver(p_client, RoomFrame{p_head, p_payload}.Encode());
}

namespace {
// A message as the WebSocket protocol frames it from the server, unmasked: cut into frames of at most the socket's
// outgoing size, the first binary, the others continuing it, the last marked final.
void AppendFrames(QByteArray& p_to, const QByteArray& p_message, quint64 p_largestFrame)
{
    const quint64 size = quint64(p_message.size());
    const qsizetype needed = p_to.size() + p_message.size() + 10 * qsizetype(size / p_largestFrame + 1);
    if (p_to.capacity() < needed)
        p_to.reserve(std::max({needed, 2 * p_to.capacity(), qsizetype(4096)}));
    quint64 position = 0;
    do {
        const quint64 length = std::min(size - position, p_largestFrame);
        const bool isFirst = position == 0;
        const bool isLast = position + length == size;
        char head[10];
        int headSize = 2;
        head[0] = char((isFirst ? 0x2 : 0x0) | (isLast ? 0x80 : 0));
        if (length <= 125) {
            head[1] = char(length);
        } else if (length <= 0xffff) {
            head[1] = char(126);
            qToBigEndian(quint16(length), head + 2);
            headSize = 4;
        } else {
            head[1] = char(127);
            qToBigEndian(quint64(length), head + 2);
            headSize = 10;
        }
        p_to.append(head, headSize);
        p_to.append(p_message.constData() + position, qsizetype(length));
        position += length;
    } while (position < size);
}
} // namespace

void RoomService::Deliver(Client& p_client, const QByteArray& p_bytes)
{
    if (!p_client.socket || p_client.isCut)
        return;
    // What a connection has not taken yet waits in this process's memory: one that reads too slowly, or not at all,
    // is let go before it holds more than its share, and keeps its seat as after any drop. It goes once the caller is
    // done, since its going changes the rooms and the channels that the caller may be walking.
    // What waits in the socket changes only as the loop turns: it is asked once a turn.
    if (!p_client.isGathering)
        p_client.waiting = p_client.socket->bytesToWrite();
    if (p_client.waiting + p_client.gathered.size() + p_bytes.size() > kLargestBacklog) {
        ServerCore::Log(QString("Rooms: %1 reads too slowly and is let go").arg(p_client.user));
        p_client.isCut = true;
        p_client.gathered.clear();
        QTimer::singleShot(0, p_client.socket.get(), [socket = QPointer<QWebSocket>(p_client.socket.get())] {
            if (socket)
                socket->abort();
        });
        return;
    }
    if (!p_client.carrier || p_client.socket->state() != QAbstractSocket::ConnectedState) {
        p_client.socket->sendBinaryMessage(p_bytes);
        return;
    }
    AppendFrames(p_client.gathered, p_bytes, p_client.socket->outgoingFrameSize());
    if (p_client.isGathering)
        return;
    p_client.isGathering = true;
    _gathering.push_back(&p_client);
    // Once for all the connections: what comes for them in the rest of this turn of the loop goes in the same write.
    if (_gathering.size() == 1)
        QMetaObject::invokeMethod(this, qOverload<>(&RoomService::WriteGathered), Qt::QueuedConnection);
}

void RoomService::WriteGathered()
{
    // A turn that sends to many connections hands the system's work to the senders; a few are sent from here.
    const std::vector<Client*> gathering = std::exchange(_gathering, {});
    _senders.isWritingHere = gathering.size() <= kSentHere;
    for (Client* client : gathering)
        WriteGathered(*client);
    _senders.isWritingHere = true;
}

void RoomService::WriteGathered(Client& p_client)
{
    if (p_client.isGathering && !_gathering.empty())
        std::erase(_gathering, &p_client);
    p_client.isGathering = false;
    const QByteArray bytes = std::exchange(p_client.gathered, {});
    QTcpSocket* carrier = p_client.carrier.data();
    if (bytes.isEmpty() || !carrier || !p_client.socket || p_client.socket->state() != QAbstractSocket::ConnectedState)
        return;
    carrier->write(bytes);
}

void RoomService::SendToRoom(RealtimeRoom& p_room, const QJsonObject& p_head, int p_except, const QByteArray& p_payload)
{
    DeliverToRoom(p_room, RoomFrame{p_head, p_payload}.Encode(), p_except);
}

void RoomService::DeliverToRoom(RealtimeRoom& p_room, const QByteArray& p_bytes, int p_except)
{
    for (const auto& member : p_room.members)
        if (member->client && member->id != p_except)
            Deliver(*member->client, p_bytes);
}
