/*
 * Serves the game's lobby and rooms over WebSockets. Accepted connections become clients, Receive
 * hands their frames on by type, and a handler finds the room through the client's roomName,
 * changes it, tells its members and, where the lobby is concerned, calls AnnounceRoom. That keeps
 * the room's row in the database and passes the news to lobby clients here and in other processes.
 * The shared state is the client list, the rooms by name and the lobby counts reported by other
 * processes. Listen has to come first, since rows and notices carry the address it builds.
 * Removing a member can destroy its room.
 */
#include "server/rooms.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostInfo>
#include <QJsonDocument>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslKey>

#include <algorithm>

// The room side points back through Member::client, so roomName and memberId have to change
// together with that pointer. Members, the chat and the socket's handlers hold the raw address of
// a client, which is why it is kept behind a unique_ptr and leaves the list only in Drop.
struct RoomService::Client {
    // Null for a client made by DetachedClient; Send and SendToRoom skip such a client.
    std::unique_ptr<QWebSocket> socket;
    QString user;
    bool isGuest = false; // Came without a sign-in: it may chat, and nothing more.
    QString region;       // Empty until the client enters a lobby.
    QString roomName;     // Empty outside a room.
    int memberId = 0;
    bool inLobby = false;
    // Not valid until Accept starts it, so DropSilent passes over a client that never had a
    // connection.
    QElapsedTimer heard; // Since the last frame.
};

// A seat in a room, known by its id, not by its connection. Either client is set and the member is
// active, or client is null while the seat timer counts down. The id and the properties survive a
// change of connection.
struct RoomService::Member {
    int id = 0;
    QString user;
    QJsonObject properties;
    Client* client = nullptr; // None while the seat is kept for a member who dropped out.
    std::unique_ptr<QTimer> seat;
};

// Two counts matter here: members.size() includes kept seats and decides whether the room is full,
// while ActiveCount() leaves them out and is what the lobby shows. With size 2, one active member
// and one kept seat, the lobby shows 1, yet a stranger is refused as "full".
struct RoomService::RealtimeRoom {
    QString name;
    QString region;
    int size = 2;
    bool isOpen = true;
    bool isVisible = true;
    QJsonObject properties;
    QStringList lobbyKeys;
    std::vector<std::unique_ptr<Member>> members; // In the order they first came.
    // Zero until the first member joins. It may go on naming a dropped or removed member while
    // nobody is active; Join then gives the role to whoever comes in.
    int hostId = 0;
    // Starts at 1 and only rises, so an id is not given twice in a room. Zero has to stay free: it
    // stands for the room itself in SetProperties, for no single target in Relay and for nobody
    // left out in SendToRoom.
    int nextId = 1;
    // How long a dropped member's seat is kept, and how long the room stays once no member is active, in seconds.
    int memberTtl = 0;
    int emptyTtl = 0;
    // Set only while the room waits without an active member. RemoveMember takes its presence as a
    // sign that the wait has begun and does not start it again.
    std::unique_ptr<QTimer> emptyTimer;
    // The number of the last call relayed: every member hears the calls in this one order.
    qint64 calls = 0;

    Member* Find(int p_id) const
    {
        const auto found = std::ranges::find(members, p_id, [](const auto& p_member) { return p_member->id; });
        return found == members.end() ? nullptr : found->get();
    }
    int ActiveCount() const
    {
        return int(std::ranges::count_if(members, [](const auto& p_member) { return p_member->client != nullptr; }));
    }
};

namespace {
const QString kDefaultRegion = "EU";
constexpr char kLobbyBetweenProcesses[] = "salient_lobby";

// What the database says of the other processes' rooms must not take the rooms down: it is logged and skipped.
template <class Function> void Guarded(const QString& p_what, Function&& p_function)
{
    // Only database errors stop here; any other exception goes on to the caller. The rest of the
    // passed function is skipped after an error, so callers work with what it had filled in by
    // then: AddressElsewhere, for one, gives back its empty address.
    try {
        p_function();
    } catch (const DatabaseError& error) {
        ServerCore::Log(QString("Rooms: %1 failed: %2").arg(p_what, error.what()));
    }
}

bool IsPlainName(const QString& p_text, int p_longest)
{
    // Built once and kept, since names are tested on each call that is relayed. The length beside
    // it counts UTF-16 units, so a character outside the basic plane counts as two.
    static const QRegularExpression kControl("[\\x00-\\x1f\\x7f]");
    return !p_text.isEmpty() && p_text.size() <= p_longest && !p_text.contains(kControl);
}

QJsonObject MemberEntry(const RoomService::Member& p_member, int p_hostId)
{
    return {{"id", p_member.id},
            {"user", p_member.user},
            {"props", p_member.properties},
            {"active", p_member.client != nullptr},
            {"host", p_member.id == p_hostId}};
}

// Only values that rooms carry, under short names.
bool AreProperties(const QJsonObject& p_properties)
{
    // Limits the number of keys and the form of each value, not the total size. Callers check the
    // bytes separately with SizeOf or Changed.
    if (p_properties.size() > 64)
        return false;
    for (auto it = p_properties.begin(); it != p_properties.end(); ++it)
        if (!IsPlainName(it.key(), 32) || !RoomService::IsPropertyValue(it.value()))
            return false;
    return true;
}

// The room's properties, and those of each of its members, stay within what one frame's head carries to a newcomer:
// the room with all its members when it joins, and the lobby's entry.
constexpr qsizetype kLargestRoomProperties = 16 << 10;
constexpr qsizetype kLargestMemberProperties = 2 << 10;
// The lobby goes to a newcomer in frames of about this many bytes of entries.
constexpr qsizetype kLobbyFrameEntries = 32 << 10;

qsizetype SizeOf(const QJsonObject& p_object)
{
    // Counts the UTF-8 bytes of the JSON as it is sent, with quotes and braces: {"a":1} is 7.
    return QJsonDocument(p_object).toJson(QJsonDocument::Compact).size();
}

// The properties as they are after the change, or none when they would be more than a room or a member may have.
std::optional<QJsonObject> Changed(QJsonObject p_properties, const QJsonObject& p_change, qsizetype p_largest)
{
    // Works on its own copy, so a refused change leaves the caller's properties as they were. Keys
    // in the change replace or add, the others stay: {"a":1,"b":2} changed by {"b":3,"c":4} gives
    // {"a":1,"b":3,"c":4}.
    for (auto it = p_change.begin(); it != p_change.end(); ++it)
        p_properties[it.key()] = it.value();
    // Measured after merging, so that many small changes, each within the limit, cannot add up to
    // more than it.
    if (SizeOf(p_properties) > p_largest)
        return std::nullopt;
    return p_properties;
}
} // namespace

RoomService::RoomService(ServerCore& p_core)
    : _core(p_core),
      _listener(p_core.Settings().UsesTls() ? std::make_unique<QSslServer>() : std::make_unique<QTcpServer>()),
      _server("salient-server", QWebSocketServer::NonSecureMode)
{
    // The listener does the TLS work itself and hands over sockets that are ready to read, which
    // is why the WebSocket server on top runs in its non-secure mode in both cases.
    connect(_listener.get(), &QTcpServer::pendingConnectionAvailable, this, &RoomService::Upgrade);
    connect(&_server, &QWebSocketServer::newConnection, this, &RoomService::Accept);
    connect(&_silence, &QTimer::timeout, this, &RoomService::DropSilent);
    // Looks for silent clients four times per idle period, but at least once a second and at most
    // ten times: 2 idle seconds give a tick of 500 ms, 30 give 1000 ms. A silent client is thus
    // let go about one tick after its time at the latest.
    _silence.start(std::clamp(p_core.Settings().idleSeconds * 250, 100, 1000));
}

// Gives the port it listens on, or 0 when the certificate or key file does not open or the address
// cannot be bound. The steps after binding need the real port, because it is part of the address
// by which other processes know this one.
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
        // The cast holds because the constructor made a QSslServer under the same UsesTls setting.
        // The configuration is set before listening, so the first connection already finds its
        // certificate.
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
    // Subscribed before the roll is called below, since the answers of the other processes arrive
    // on this channel and would otherwise be missed.
    _core.Db().Listen(kLobbyBetweenProcesses, [this](const QString& p_payload) { HearOtherLobby(p_payload); });
    _chat.Start(_ownAddress);
    // A process that starts asks the others how many wait in their lobbies.
    ToOtherProcesses({{"kind", "roll"}});
    if (_core.Db().IsPostgres()) {
        // The first beat is written at once, before the timer's first turn: a process without a
        // row in room_processes counts as gone, and another's sweep would delete its rooms.
        Beat();
        connect(&_heartbeat, &QTimer::timeout, this, &RoomService::Beat);
        // Three beats per idle period, while a process is held to be gone only after two periods:
        // with 30 idle seconds it beats every 10 seconds and is given up after 60, so a few failed
        // beats do no harm.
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

bool RoomService::IsHostOnlyCall(const QString& p_name)
{
    return p_name == "RPC_KickPlayer" || p_name == "RPC_SendAll";
}

bool RoomService::IsPropertyValue(const QJsonValue& p_value)
{
    // Strings up to 1024 units, booleans, whole numbers that fit 32 bits and lists of up to 64
    // short strings pass. Null and nested objects do not, so a property cannot be taken away by
    // setting it to null; that is what the "remove" form of a props frame is for.
    switch (p_value.type()) {
    case QJsonValue::String: return p_value.toString().size() <= 1024;
    case QJsonValue::Bool: return true;
    case QJsonValue::Double: {
        const double number = p_value.toDouble();
        // The conversion there and back sifts out fractions: 2.5 becomes 2 and is refused, 3.0
        // passes.
        return number == double(qint64(number)) && number >= -2147483648.0 && number <= 2147483647.0;
    }
    case QJsonValue::Array: {
        const QJsonArray texts = p_value.toArray();
        return texts.size() <= 64 && std::ranges::all_of(texts, [](const QJsonValue& p_text) {
                   return p_text.isString() && p_text.toString().size() <= 256;
               });
    }
    default: return false;
    }
}

void RoomService::Upgrade()
{
    // A TLS connection comes once its handshake is done.
    while (QTcpSocket* socket = _listener->nextPendingConnection()) {
        // Turns off Nagle's algorithm, so that small frames leave at once instead of waiting for
        // more bytes to go with them.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        _server.handleConnection(socket);
    }
}

void RoomService::Accept()
{
    while (_server.hasPendingConnections()) {
        std::unique_ptr<QWebSocket> socket(_server.nextPendingConnection());
        const QByteArray authorization = socket->request().rawHeader("Authorization");
        // Only a missing Authorization header makes a guest. A header that is there but names no
        // user leads to a refusal below, not to a guest's name.
        const bool isGuest = authorization.isEmpty();
        const std::optional<QString> user = isGuest ? GuestName() : _core.Users().UserOfAuthorization(authorization);
        if (user && IsBanned(*user)) {
            ServerCore::Log(QString("Rooms: refused %1, who is banned").arg(*user));
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, "Banned");
            // Released rather than destroyed here: the unique_ptr would delete the socket at the
            // end of this turn of the loop, right after the close was asked for.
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
        // Both limits are needed, since one WebSocket message may be made of several WebSocket
        // frames.
        socket->setMaxAllowedIncomingFrameSize(RoomFrame::kLargestFrame);
        auto client = std::make_unique<Client>();
        client->user = *user;
        client->isGuest = isGuest;
        client->socket = std::move(socket);
        client->heard.start();
        // The handlers below capture this pointer. It stays good because Drop cuts the socket's
        // connections to this service before it destroys the client.
        Client* raw = client.get();
        _clients.push_back(std::move(client));
        connect(raw->socket.get(), &QWebSocket::binaryMessageReceived, this,
                [this, raw](const QByteArray& p_bytes) { Receive(*raw, p_bytes); });
        connect(raw->socket.get(), &QWebSocket::textMessageReceived, this, [raw](const QString&) {
            ServerCore::Log(QString("Rooms: dropped a text frame from %1").arg(raw->user));
        });
        connect(raw->socket.get(), &QWebSocket::disconnected, this, [this, raw] { Drop(*raw); });
        ServerCore::Log(QString("Rooms: %1 connected").arg(raw->user));
        // The client says something at least this often, if only that it is there.
        Send(*raw, {{"t", "welcome"}, {"user", raw->user}, {"idle", _core.Settings().idleSeconds}});
        // Comes after the welcome, so that whatever the chat sends a newcomer follows the frame
        // that tells it its name.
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
    // After a hundred draws that were all taken there is no name, and Accept refuses the guest as
    // it refuses a bad token.
    return std::nullopt;
}

RoomService::Client& RoomService::DetachedClient(const QString& p_user)
{
    // A client without a socket: it can sit in lobbies and rooms and is counted there, but nothing
    // is sent to it and silence does not end it. The reference holds until Drop takes the client
    // from the list.
    auto client = std::make_unique<Client>();
    client->user = p_user;
    _clients.push_back(std::move(client));
    return *_clients.back();
}

void RoomService::Drop(Client& p_client)
{
    ServerCore::Log(QString("Rooms: %1 disconnected").arg(p_client.user));
    // The order matters. Leave needs the client's roomName, and keeps the seat where the room
    // allows it. The region is copied before the client is destroyed, and the lobby's count is
    // announced after that, so that it no longer includes this client.
    Leave(p_client, true);
    _chat.Disconnected(&p_client, p_client.user);
    const QString region = p_client.inLobby ? p_client.region : QString();
    if (p_client.socket) {
        p_client.socket->disconnect(this);
        // The socket may be the one whose disconnected signal is running this very call, so it is
        // deleted only once control is back in the event loop.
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
    // Anything received counts as a sign of life, even bytes that do not decode. A ping therefore
    // needs no more handling than this.
    p_client.heard.restart();
    const std::optional<RoomFrame> frame = RoomFrame::Decode(p_bytes);
    if (!frame)
        return Refuse(p_client, "not a frame");
    const QString type = frame->Type();
    if (type == "ping")
        return;
    // The chat looks at a frame before the guest check below. The other way round, guests could
    // not chat, as their frames would be refused first.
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
        Relay(p_client, *frame);
    else if (type == "load")
        LoadScene(p_client);
    else
        Refuse(p_client, "unknown type");
}

void RoomService::EnterLobby(Client& p_client, const RoomFrame& p_frame)
{
    const QString region = p_frame.head.value("region").toString(kDefaultRegion);
    if (!IsPlainName(region, 16))
        return Refuse(p_client, "bad region");
    // Remembered only if the client is in a lobby now, since its old region must hear that it has
    // one fewer waiting. Moving from EU to US announces both; entering EU again announces it once.
    const QString previous = p_client.inLobby ? p_client.region : QString();
    p_client.region = region;
    // Set before the first frame is built, so that the "outside" count in it already includes this
    // client.
    p_client.inLobby = true;
    QJsonArray entries;
    qsizetype size = 0;
    const auto send = [&] {
        Send(p_client, {{"t", "lobby"}, {"region", region}, {"rooms", entries}, {"outside", CountOutside(region)}});
        entries = {};
        size = 0;
    };
    const auto add = [&](const QJsonObject& p_entry) {
        const qsizetype entrySize = SizeOf(p_entry);
        // A frame goes out before the entry that would overfill it: with 30000 bytes gathered, an
        // entry of 4000 would pass 32768 and starts the next frame. The test for emptiness lets a
        // single oversized entry travel alone instead of sending an empty frame ahead of it.
        if (!entries.isEmpty() && size + entrySize > kLobbyFrameEntries)
            send();
        entries.append(p_entry);
        size += entrySize;
    };
    for (const auto& [name, room] : _rooms)
        if (room->region == region && room->isVisible)
            add(LobbyEntry(*room, false));
    // Rooms of this process are added from memory above, so the query leaves out its own address;
    // otherwise they would be listed twice. If the database fails, the client still gets the local
    // rooms.
    Guarded("reading the lobby", [&] {
        QSqlQuery& others = _core.Db().Run("SELECT entry FROM rooms WHERE region = ? AND address <> ? ORDER BY name",
                                           {region, _ownAddress});
        while (others.next())
            if (const QJsonObject entry = QJsonDocument::fromJson(others.value(0).toByteArray()).object();
                entry.value("visible").toBool())
                add(entry);
    });
    // Sends what is left, and also runs when there is nothing: an empty region still answers with
    // one frame holding no rooms and the count.
    send();
    if (!previous.isEmpty() && previous != region)
        AnnounceOutside(previous);
    AnnounceOutside(region);
}

void RoomService::Create(Client& p_client, const RoomFrame& p_frame)
{
    const QString name = p_frame.head.value("room").toString();
    const int size = p_frame.head.value("size").toInt();
    const QJsonObject properties = p_frame.head.value("props").toObject();
    const QJsonObject memberProperties = p_frame.head.value("memberProps").toObject();
    auto fail = [&](const QString& p_reason) {
        Send(p_client, {{"t", "joinFailed"}, {"room", name}, {"reason", p_reason}});
    };
    if (!p_client.roomName.isEmpty())
        return fail("in a room");
    if (!IsPlainName(name, 64) || size < kSmallestRoom || size > kLargestRoom || !AreProperties(properties) ||
        !AreProperties(memberProperties) || SizeOf(properties) > kLargestRoomProperties ||
        SizeOf(memberProperties) > kLargestMemberProperties)
        return fail("bad room");
    // Names are unique across processes, since a join finds the room by its name alone: first
    // among the rooms here, then in the shared table.
    if (_rooms.contains(name) || !AddressElsewhere(name).isEmpty())
        return fail("taken");
    auto room = std::make_unique<RealtimeRoom>();
    room->name = name;
    room->region = p_client.region.isEmpty() ? kDefaultRegion : p_client.region;
    room->size = size;
    room->memberTtl = room->emptyTtl = _core.Settings().seatSeconds;
    room->isOpen = p_frame.head.value("open").toBool(true);
    room->isVisible = p_frame.head.value("visible").toBool(true);
    room->properties = properties;
    // Only keys present among the first properties are kept. One that is added to the room later
    // does not reach the lobby, though later changes to a kept key do.
    for (const QJsonValue& key : p_frame.head.value("lobbyKeys").toArray())
        if (properties.contains(key.toString()))
            room->lobbyKeys.append(key.toString());
    // Taken before the pointer moves into the map; the room itself stays where it is, so the
    // reference remains good.
    RealtimeRoom& created = *room;
    _chat.OpenRoomChannel(name);
    _rooms[name] = std::move(room);
    ServerCore::Log(QString("Rooms: %1 created %2 for %3").arg(p_client.user, name).arg(size));
    RoomFrame join{{{"t", "join"}, {"room", name}, {"memberProps", memberProperties}}, {}};
    // The maker comes in by the same way as anyone else. With hostId still 0 it gets id 1 and
    // becomes the host.
    Join(p_client, join);
    // Join announces the room only after seating somebody, so a room that is still empty here has
    // not been shown to the lobby or stored and can simply be taken out.
    if (created.members.empty())
        _rooms.erase(name);
}

void RoomService::Join(Client& p_client, const RoomFrame& p_frame)
{
    const QString name = p_frame.head.value("room").toString();
    const QJsonObject properties = p_frame.head.value("memberProps").toObject();
    auto fail = [&](const QString& p_reason) {
        Send(p_client, {{"t", "joinFailed"}, {"room", name}, {"reason", p_reason}});
    };
    if (!p_client.roomName.isEmpty())
        return fail("in a room");
    // From here on there are three outcomes: the room is on another process and the client is told
    // its address, it is nowhere, or it is here and a seat is looked for. A kept seat is tried
    // before a new one.
    const auto found = _rooms.find(name);
    if (found == _rooms.end()) {
        // A room lives on the process where it was made: the client goes there to join it.
        if (const QString address = AddressElsewhere(name); !address.isEmpty())
            return Send(p_client, {{"t", "elsewhere"}, {"room", name}, {"address", address}});
        return fail("no room");
    }
    if (!AreProperties(properties) || SizeOf(properties) > kLargestMemberProperties)
        return fail("bad properties");
    RealtimeRoom& room = *found->second;

    // An account that comes back on a new connection before the old one is seen to go, as after a change of network:
    // the old one is let go as though it had dropped, and the new one takes the seat back below.
    for (const auto& seat : room.members)
        if (seat->client && seat->user == p_client.user) {
            Client& old = *seat->client;
            ServerCore::Log(QString("Rooms: %1 comes back to %2 on a new connection").arg(p_client.user, name));
            _chat.LeftRoom(&old, old.user, name);
            // Without this, the old connection's later end would reach RemoveMember through Leave
            // and take the seat from the new connection.
            old.roomName.clear();
            old.memberId = 0;
            Send(old, {{"t", "left"}, {"id", seat->id}, {"inactive", false}});
            seat->client = nullptr;
            SendToRoom(room, {{"t", "left"}, {"id", seat->id}, {"inactive", true}});
            // Hosting passes to another active member if there is one, and the account does not
            // get it back on return. If it was alone, PickHost finds nobody, hostId stays and it
            // is host again below.
            if (room.hostId == seat->id)
                PickHost(room);
            break;
        }

    // A member who dropped out takes its kept seat back, closed room or not.
    Member* member = nullptr;
    for (const auto& seat : room.members)
        if (!seat->client && seat->user == p_client.user)
            member = seat.get();
    const bool isReturning = member != nullptr;
    // A returning member keeps its id and the properties it had; those sent with this join are
    // used only for a new seat.
    if (!member) {
        if (!room.isOpen)
            return fail("closed");
        if (int(room.members.size()) >= room.size)
            return fail("full");
        room.members.push_back(std::make_unique<Member>());
        member = room.members.back().get();
        member->id = room.nextId++;
        member->user = p_client.user;
        member->properties = properties;
    }
    member->client = &p_client;
    // Destroying the timer stops the countdown that would give up the seat; the next line does the
    // same for the countdown that would close the room.
    member->seat.reset();
    room.emptyTimer.reset();
    p_client.roomName = name;
    p_client.memberId = member->id;
    const bool wasInLobby = p_client.inLobby;
    p_client.inLobby = false;
    // Settled before the member entries are built, because each says whether it is the host. It
    // changes only when the present host is missing or inactive, as when the host dropped out and
    // nobody else was there to take over.
    if (room.hostId == 0 || !room.Find(room.hostId) || !room.Find(room.hostId)->client)
        room.hostId = member->id;

    QJsonArray members;
    for (const auto& other : room.members)
        members.append(MemberEntry(*other, room.hostId));
    Send(p_client, {{"t", "joined"},
                    {"room", name},
                    {"you", member->id},
                    {"host", room.hostId},
                    {"members", members},
                    {"props", room.properties}});
    SendToRoom(room, {{"t", "entered"}, {"member", MemberEntry(*member, room.hostId)}, {"returning", isReturning}},
               member->id);
    ServerCore::Log(QString("Rooms: %1 %2 %3 as member %4")
                        .arg(p_client.user, isReturning ? "came back to" : "joined", name)
                        .arg(member->id));
    // The client has left the lobby by now, so this news of the room no longer goes to it; the
    // count for its region, sent next, is one lower.
    AnnounceRoom(room);
    if (wasInLobby)
        AnnounceOutside(p_client.region);
}

void RoomService::Leave(Client& p_client, bool p_keepSeat)
{
    const auto found = _rooms.find(p_client.roomName);
    if (found == _rooms.end())
        return;
    // Copied first, as the client's fields are cleared before the member is removed. A client
    // outside a room ends above: its roomName is empty, and Create accepts no room with an empty
    // name.
    const int id = p_client.memberId;
    p_client.roomName.clear();
    p_client.memberId = 0;
    RemoveMember(*found->second, id, p_keepSeat);
}

// The one way out of a room, for leaving, dropping out, being kicked and a seat running out. A
// kept seat only loses its client here and comes through a second time, without keeping, when its
// timer fires. The room may be destroyed on return, so callers must not touch it afterwards.
void RoomService::RemoveMember(RealtimeRoom& p_room, int p_id, bool p_keepSeat)
{
    Member* member = p_room.Find(p_id);
    if (!member)
        return;
    // A room whose host has gone keeps no seats.
    p_keepSeat = p_keepSeat && p_room.memberTtl > 0;
    Client* const client = member->client;
    if (client) {
        _chat.LeftRoom(client, client->user, p_room.name);
        client->roomName.clear();
        client->memberId = 0;
    }
    // Cleared before the room is told, so the member is skipped there; one who is put out hears
    // "left" once, from the direct send below.
    member->client = nullptr;
    // One who is put out hears it too.
    if (client && !p_keepSeat)
        Send(*client, {{"t", "left"}, {"id", p_id}, {"inactive", false}});
    if (p_keepSeat) {
        member->seat = std::make_unique<QTimer>();
        member->seat->setSingleShot(true);
        // The callback carries the name and the id and looks both up again when it fires, rather
        // than holding references into the room.
        const QString roomName = p_room.name;
        connect(member->seat.get(), &QTimer::timeout, this, [this, roomName, p_id] {
            const auto room = _rooms.find(roomName);
            if (room == _rooms.end())
                return;
            ServerCore::Log(QString("Rooms: the seat of member %1 in %2 is given up").arg(p_id).arg(roomName));
            // The timer is the member's own: let it go after this call.
            if (Member* left = room->second->Find(p_id); left && left->seat)
                left->seat.release()->deleteLater();
            RemoveMember(*room->second, p_id, false);
        });
        member->seat->start(p_room.memberTtl * 1000);
    } else {
        std::erase_if(p_room.members, [p_id](const auto& p_entry) { return p_entry->id == p_id; });
    }
    SendToRoom(p_room, {{"t", "left"}, {"id", p_id}, {"inactive", p_keepSeat}});
    // Picked after "left" has gone out, so members hear who went before they hear who hosts now.
    if (p_room.hostId == p_id)
        PickHost(p_room);
    AnnounceRoom(p_room);
    if (p_room.members.empty())
        return CloseIfEmpty(p_room);
    // A wait that has begun is not started anew when a seat runs out during it. With memberTtl 60
    // and emptyTtl 30 the room closes 30 seconds after the last member drops out, seats or not;
    // with 30 and 60 it closes at 30 too, as no seat is left.
    if (p_room.ActiveCount() > 0 || p_room.emptyTimer)
        return;
    // Nobody is left but the kept seats: the room waits for them as long as it may.
    if (p_room.emptyTtl == 0)
        return Close(p_room);
    p_room.emptyTimer = std::make_unique<QTimer>();
    p_room.emptyTimer->setSingleShot(true);
    const QString roomName = p_room.name;
    connect(p_room.emptyTimer.get(), &QTimer::timeout, this, [this, roomName] {
        const auto room = _rooms.find(roomName);
        if (room == _rooms.end())
            return;
        // Close destroys the room and with it the timer whose signal is being handled, so the
        // timer is taken out first and deleted later.
        room->second->emptyTimer.release()->deleteLater();
        Close(*room->second);
    });
    p_room.emptyTimer->start(p_room.emptyTtl * 1000);
}

void RoomService::PickHost(RealtimeRoom& p_room)
{
    // The active member who came first takes over. When nobody is active hostId is left alone, and
    // Join sees to it when somebody comes in.
    for (const auto& member : p_room.members)
        if (member->client) {
            p_room.hostId = member->id;
            ServerCore::Log(QString("Rooms: member %1 now hosts %2").arg(member->id).arg(p_room.name));
            SendToRoom(p_room, {{"t", "host"}, {"id", member->id}});
            return;
        }
}

void RoomService::Close(RealtimeRoom& p_room)
{
    ServerCore::Log(QString("Rooms: %1 gives up the seats it kept").arg(p_room.name));
    // Seat timers may be the caller: they go after it.
    for (const auto& member : p_room.members)
        if (member->seat)
            member->seat.release()->deleteLater();
    // Runs only when no member is active, so there is no client whose roomName would have to be
    // cleared.
    p_room.members.clear();
    CloseIfEmpty(p_room);
}

void RoomService::CloseIfEmpty(RealtimeRoom& p_room)
{
    if (!p_room.members.empty())
        return;
    // Announced while the room still exists, as the entry is built from it. With no members left,
    // this also deletes its row, which frees the name for other processes.
    AnnounceRoom(p_room, true);
    ServerCore::Log(QString("Rooms: %1 is closed").arg(p_room.name));
    // The reference passed in is dead after this.
    _rooms.erase(p_room.name);
}

void RoomService::SetProperties(Client& p_client, const RoomFrame& p_frame)
{
    const auto found = _rooms.find(p_client.roomName);
    if (found == _rooms.end())
        return Refuse(p_client, "properties outside a room");
    RealtimeRoom& room = *found->second;
    const QJsonObject properties = p_frame.head.value("props").toObject();
    if (!AreProperties(properties))
        return Refuse(p_client, "bad properties");
    const bool isHost = room.hostId == p_client.memberId;
    const int target = p_frame.head.value("member").toInt();
    // A frame without a "member" means the room's own properties, which only the host may set.
    if (target == 0) {
        if (!isHost)
            return Refuse(p_client, "room properties from a member who does not host");
        const std::optional<QJsonObject> changed = Changed(room.properties, properties, kLargestRoomProperties);
        if (!changed)
            return Refuse(p_client, "room properties beyond the largest");
        room.properties = *changed;
        SendToRoom(room, {{"t", "props"}, {"member", 0}, {"props", properties}});
        AnnounceRoom(room);
        return;
    }
    // A member may change itself freely. For another the host may send just one boolean:
    // {"PlrPlgFrst":true} for member 5 passes, the same with a second key beside it is refused
    // whole.
    Member* member = room.Find(target);
    if (!member)
        return Refuse(p_client, "properties of no member");
    // Each member sets its own; the host also marks who plays first.
    if (target != p_client.memberId &&
        !(isHost && properties.size() == 1 && properties.contains("PlrPlgFrst") && properties["PlrPlgFrst"].isBool()))
        return Refuse(p_client, "another member's properties");
    const std::optional<QJsonObject> changed = Changed(member->properties, properties, kLargestMemberProperties);
    if (!changed)
        return Refuse(p_client, "a member's properties beyond the largest");
    member->properties = *changed;
    // Only the change is sent, not the merged result, and the lobby is not told, since its entries
    // carry nothing of a member's properties.
    SendToRoom(room, {{"t", "props"}, {"member", target}, {"props", properties}});
}

void RoomService::SetRoomFlags(Client& p_client, const RoomFrame& p_frame)
{
    const auto found = _rooms.find(p_client.roomName);
    if (found == _rooms.end() || found->second->hostId != p_client.memberId)
        return Refuse(p_client, "room flags from a member who does not host");
    RealtimeRoom& room = *found->second;
    const bool wasVisible = room.isVisible;
    // A flag that the frame leaves out keeps its present value.
    room.isOpen = p_frame.head.value("open").toBool(room.isOpen);
    room.isVisible = p_frame.head.value("visible").toBool(room.isVisible);
    // Times to live count for what comes after: a seat kept already keeps its time.
    const auto seconds = [&](const char* p_key, int p_current) {
        const int value = p_frame.head.value(p_key).toInt(p_current);
        // Bounded by the server's own setting: with 60 seat seconds, 300 becomes 60 and -5 becomes
        // 0. Zero for memberTtl keeps no seats; zero for emptyTtl closes the room as soon as
        // nobody is active.
        return std::clamp(value, 0, _core.Settings().seatSeconds);
    };
    room.emptyTtl = seconds("emptyTtl", room.emptyTtl);
    room.memberTtl = seconds("memberTtl", room.memberTtl);
    // Marked as removed only on the step from visible to hidden, so that lobbies take it off their
    // lists. Its row stays, with visible false, so a client on another process can still find it
    // by name.
    AnnounceRoom(room, wasVisible && !room.isVisible);
}

void RoomService::RemoveProperties(Client& p_client, const RoomFrame& p_frame)
{
    const auto found = _rooms.find(p_client.roomName);
    if (found == _rooms.end())
        return Refuse(p_client, "properties outside a room");
    RealtimeRoom& room = *found->second;
    // A member takes away its own properties only.
    if (p_frame.head.value("member").toInt() != p_client.memberId)
        return Refuse(p_client, "removing another member's properties");
    Member* member = room.Find(p_client.memberId);
    if (!member)
        return;
    QJsonArray removed;
    // Only keys that were really there go into the answer. Unknown keys, values that are not
    // strings and repeats are passed over, and if nothing was removed the room hears nothing.
    for (const QJsonValue& key : p_frame.head.value("remove").toArray())
        if (key.isString() && member->properties.contains(key.toString())) {
            member->properties.remove(key.toString());
            removed.append(key);
        }
    if (!removed.isEmpty())
        SendToRoom(room, {{"t", "props"}, {"member", member->id}, {"props", QJsonObject()}, {"removed", removed}});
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
    // abort skips the closing handshake, which a silent peer may never answer. Its disconnected
    // signal leads to Drop, so a member who fell silent keeps its seat like any other who dropped
    // out.
    for (const QPointer<QWebSocket>& socket : silent)
        if (socket)
            socket->abort();
}

void RoomService::Relay(Client& p_client, const RoomFrame& p_frame)
{
    const auto found = _rooms.find(p_client.roomName);
    if (found == _rooms.end())
        return Refuse(p_client, "a call from outside a room");
    RealtimeRoom& room = *found->second;
    const QString name = p_frame.head.value("name").toString();
    if (!IsPlainName(name, 64))
        return Refuse(p_client, "a call without a name");
    if (IsHostOnlyCall(name) && room.hostId != p_client.memberId)
        return Refuse(p_client, name + " from a member who does not host");
    // The running number puts the call in the room's one order. A sender may say up to which number it had applied
    // the others' calls: a game that it hands over holds those, and none after them.
    QJsonObject stamped{{"t", "call"}, {"name", name}, {"from", p_client.memberId}, {"n", ++room.calls}};
    // room.calls already includes this call, so the highest number accepted is that of the call
    // before it: if this is call 8, an upTo of 7 is passed on, while 8 or a missing one is left
    // out.
    if (const double upTo = p_frame.head.value("upTo").toDouble(-1); upTo >= 0 && upTo < double(room.calls))
        stamped["upTo"] = qint64(upTo);
    const int to = p_frame.head.value("to").toInt();
    if (to != 0) {
        // A call to one member has used up a number as well, so the others may see a gap: after 8
        // they can hear 10 next, because 9 went to someone else.
        Member* member = room.Find(to);
        if (!member || !member->client)
            return Refuse(p_client, "a call to no member");
        // Sent before the member is removed, so a kicked client receives the kick itself first and
        // "left" after it.
        Send(*member->client, stamped, p_frame.payload);
        // A kicked member is out at once: what it sends after this is dropped.
        if (name == "RPC_KickPlayer" && to != p_client.memberId) {
            ServerCore::Log(QString("Rooms: member %1 is kicked from %2").arg(to).arg(room.name));
            RemoveMember(room, to, false);
        }
        return;
    }
    const bool toAll = p_frame.head.value("all").toBool();
    // With "all" nobody is left out, and the sender hears its own call at its place in the room's
    // order; otherwise it is skipped.
    SendToRoom(room, stamped, toAll ? 0 : p_client.memberId, p_frame.payload);
}

void RoomService::LoadScene(Client& p_client)
{
    const auto found = _rooms.find(p_client.roomName);
    if (found == _rooms.end() || found->second->hostId != p_client.memberId)
        return Refuse(p_client, "a scene load from a member who does not host");
    SendToRoom(*found->second, {{"t", "load"}, {"from", p_client.memberId}}, p_client.memberId);
}

QJsonObject RoomService::LobbyEntry(const RealtimeRoom& p_room, bool p_removed) const
{
    QJsonObject visible;
    // The lobby sees only the properties chosen when the room was made.
    for (const QString& key : p_room.lobbyKeys)
        visible[key] = p_room.properties.value(key);
    return {{"name", p_room.name},   {"count", p_room.ActiveCount()}, {"size", p_room.size},
            {"open", p_room.isOpen}, {"visible", p_room.isVisible},   {"removed", p_removed},
            {"props", visible}};
}

void RoomService::AnnounceRoom(const RealtimeRoom& p_room, bool p_removed)
{
    // The row is kept up to date for hidden rooms too; only the news to the lobby is withheld from
    // them, unless they are being taken off it.
    StoreEntry(p_room, p_removed);
    if (!p_room.isVisible && !p_removed)
        return;
    ToLobby(p_room.region, QJsonArray{LobbyEntry(p_room, p_removed)});
}

void RoomService::ToLobby(const QString& p_region, const QJsonArray& p_entries)
{
    // The count goes along with each frame, so an empty list of entries serves as a plain update
    // of how many wait.
    const QJsonObject head{
        {"t", "lobby"}, {"region", p_region}, {"rooms", p_entries}, {"outside", CountOutside(p_region)}};
    for (const auto& client : _clients)
        if (client->inLobby && client->region == p_region)
            Send(*client, head);
}

void RoomService::StoreEntry(const RealtimeRoom& p_room, bool p_removed)
{
    // Decided by the members and not by p_removed: a room that was just hidden is removed for the
    // lobby but still has to be found by name. The deletion names the address too, so it cannot
    // take another process's row.
    const bool isGone = p_room.members.empty();
    const QJsonObject entry = LobbyEntry(p_room, p_removed);
    Guarded("keeping the lobby", [&] {
        if (isGone)
            _core.Db().Change("DELETE FROM rooms WHERE name = ? AND address = ?", {p_room.name, _ownAddress});
        else
            _core.Db().Change(
                "INSERT INTO rooms (name, region, address, entry) VALUES (?, ?, ?, ?) ON CONFLICT "
                "(name) DO UPDATE SET region = excluded.region, address = excluded.address, "
                "entry = excluded.entry",
                {p_room.name, p_room.region, _ownAddress,
                 QString::fromUtf8(QJsonDocument(LobbyEntry(p_room, false)).toJson(QJsonDocument::Compact))});
        // Inside the same guard, so if storing the row fails the other processes are not told of
        // it either. They get the entry with its removed mark, while the stored one says false.
        if (p_room.isVisible || p_removed)
            ToOtherProcesses({{"kind", "room"}, {"region", p_room.region}, {"entry", entry}});
    });
}

void RoomService::ToOtherProcesses(QJsonObject p_news)
{
    if (!_core.Db().IsPostgres())
        return;
    // PostgreSQL delivers a notification to its sender too when that one listens; by this field
    // HearOtherLobby knows its own news and drops it.
    p_news["process"] = _ownAddress;
    Guarded("telling the other processes", [&] {
        _core.Db().Notify(kLobbyBetweenProcesses,
                          QString::fromUtf8(QJsonDocument(p_news).toJson(QJsonDocument::Compact)));
    });
}

void RoomService::HearOtherLobby(const QString& p_payload)
{
    const QJsonObject change = QJsonDocument::fromJson(p_payload.toUtf8()).object();
    const QString kind = change.value("kind").toString();
    const QString process = change.value("process").toString();
    const QString region = change.value("region").toString();
    const QJsonObject entry = change.value("entry").toObject();
    if (process.isEmpty() || process == _ownAddress)
        return;
    if (kind == "room" && IsPlainName(region, 16) && IsPlainName(entry.value("name").toString(), 64)) {
        ToLobby(region, QJsonArray{entry});
    } else if (kind == "outside" && IsPlainName(region, 16)) {
        // Replaces what that process last said for the region instead of adding to it: 3 followed
        // by 2 counts as 2, so repeated reports do no harm.
        _outsideElsewhere[process][region] = std::max(0, change.value("count").toInt());
        ToLobby(region, {});
    } else if (kind == "gone" && !change.value("address").toString().isEmpty()) {
        ForgetProcess(change.value("address").toString());
    } else if (kind == "roll") {
        // What it said in an earlier run holds no more.
        ForgetProcess(process);
        // Gathered as a set, so each region with somebody waiting is reported once, however many
        // wait there.
        std::set<QString> regions;
        for (const auto& client : _clients)
            if (client->inLobby)
                regions.insert(client->region);
        for (const QString& lobby : regions)
            ShareOutside(lobby);
    } else {
        ServerCore::Log("Rooms: dropped a lobby change from another process that does not read");
    }
}

void RoomService::ShareOutside(const QString& p_region)
{
    ToOtherProcesses({{"kind", "outside"}, {"region", p_region}, {"count", CountHere(p_region)}});
}

namespace {
// Written and compared by the database's clock alone, so differing clocks on the processes'
// machines cannot make a live one look gone.
constexpr char kDatabaseSeconds[] = "CAST(EXTRACT(EPOCH FROM now()) AS BIGINT)";
} // namespace

void RoomService::Beat()
{
    Guarded("telling the others that this process lives", [&] {
        _core.Db().Change(QString("INSERT INTO room_processes (address, heard_at) VALUES (?, %1) ON CONFLICT (address) "
                                  "DO UPDATE SET heard_at = excluded.heard_at")
                              .arg(kDatabaseSeconds),
                          {_ownAddress});
    });
    SweepDeadProcesses();
}

void RoomService::SweepDeadProcesses()
{
    struct Entry {
        QString name, region, address;
    };
    // Filled from the queries first and acted on afterwards: the rows are read to the end before a
    // deletion runs, and clients are told once the database work is over.
    std::vector<Entry> gone;
    QStringList dead;
    const int longest = 2 * _core.Settings().idleSeconds;
    Guarded("sweeping the rooms of processes that are gone", [&] {
        QSqlQuery& processes =
            _core.Db().Run(QString("SELECT address FROM room_processes WHERE address <> ? AND heard_at < %1 - ?")
                               .arg(kDatabaseSeconds),
                           {_ownAddress, longest});
        while (processes.next())
            dead << processes.value(0).toString();
        // A room whose process never said that it lives is as gone as one whose process stopped saying it.
        QSqlQuery& rooms = _core.Db().Run(
            QString("SELECT r.name, r.region, r.address FROM rooms r LEFT JOIN room_processes p ON p.address = "
                    "r.address WHERE r.address <> ? AND (p.heard_at IS NULL OR p.heard_at < %1 - ?)")
                .arg(kDatabaseSeconds),
            {_ownAddress, longest});
        while (rooms.next())
            gone.push_back({rooms.value(0).toString(), rooms.value(1).toString(), rooms.value(2).toString()});
        // The address in the condition spares a room of the same name that a living process has
        // stored in the meantime.
        for (const Entry& entry : gone)
            _core.Db().Change("DELETE FROM rooms WHERE name = ? AND address = ?", {entry.name, entry.address});
        for (const QString& address : dead)
            _core.Db().Change("DELETE FROM room_processes WHERE address = ?", {address});
    });
    for (const Entry& entry : gone) {
        ServerCore::Log(QString("Rooms: %1 went with its process %2").arg(entry.name, entry.address));
        const QJsonObject removed{{"name", entry.name}, {"visible", false}, {"removed", true}};
        ToLobby(entry.region, QJsonArray{removed});
        ToOtherProcesses({{"kind", "room"}, {"region", entry.region}, {"entry", removed}});
    }
    // The first process to find one dead takes away its row: it tells the others, who would no longer find it.
    for (const QString& address : dead) {
        ServerCore::Log(QString("Rooms: the process %1 is gone").arg(address));
        ForgetProcess(address);
        ToOtherProcesses({{"kind", "gone"}, {"address", address}});
    }
}

void RoomService::ForgetProcess(const QString& p_address)
{
    _chat.ForgetProcess(p_address);
    const auto found = _outsideElsewhere.find(p_address);
    if (found == _outsideElsewhere.end())
        return;
    // The regions are noted before the process's counts are erased, and the lobbies told after it,
    // because ToLobby adds up the counts at the moment it sends.
    std::set<QString> regions;
    for (const auto& [region, count] : found->second)
        regions.insert(region);
    _outsideElsewhere.erase(found);
    for (const QString& region : regions)
        ToLobby(region, {});
}

QString RoomService::AddressElsewhere(const QString& p_room)
{
    // Stays empty when no other process has the room and also when the database cannot be asked;
    // callers treat both as not being elsewhere.
    QString address;
    Guarded("finding a room", [&] {
        QSqlQuery& found =
            _core.Db().Run("SELECT address FROM rooms WHERE name = ? AND address <> ?", {p_room, _ownAddress});
        if (found.next())
            address = found.value(0).toString();
    });
    return address;
}

int RoomService::CountHere(const QString& p_region) const
{
    return int(std::ranges::count_if(
        _clients, [&](const auto& p_client) { return p_client->inLobby && p_client->region == p_region; }));
}

int RoomService::CountOutside(const QString& p_region) const
{
    // Those waiting here plus the last reports of the others: 4 here, 3 on one process and 2 on
    // another give 9.
    int count = CountHere(p_region);
    for (const auto& [process, regions] : _outsideElsewhere)
        if (const auto found = regions.find(p_region); found != regions.end())
            count += found->second;
    return count;
}

void RoomService::AnnounceOutside(const QString& p_region)
{
    ToLobby(p_region, {});
    ShareOutside(p_region);
}

bool RoomService::IsMember(void* p_client, const QString& p_room) const
{
    const auto found = _rooms.find(p_room);
    return found != _rooms.end() && std::ranges::any_of(found->second->members, [p_client](const auto& p_member) {
               // Compares addresses only and never looks into the pointer. A kept seat has no
               // client, so a member who dropped out does not count.
               return p_member->client == p_client;
           });
}

void RoomService::SendTo(void* p_client, const QJsonObject& p_head, const QByteArray& p_payload)
{
    // The pointer has to be one that this service gave to the chat and whose client has not been
    // dropped since.
    Send(*static_cast<Client*>(p_client), p_head, p_payload);
}

void RoomService::Send(Client& p_client, const QJsonObject& p_head, const QByteArray& p_payload)
{
    if (p_client.socket)
        p_client.socket->sendBinaryMessage(RoomFrame{p_head, p_payload}.Encode());
}

void RoomService::SendToRoom(RealtimeRoom& p_room, const QJsonObject& p_head, int p_except, const QByteArray& p_payload)
{
    // Encoded once, and the same bytes go to each active member. As ids start at 1, a p_except of
    // 0 leaves nobody out.
    const QByteArray bytes = RoomFrame{p_head, p_payload}.Encode();
    for (const auto& member : p_room.members)
        if (member->client && member->id != p_except && member->client->socket)
            member->client->socket->sendBinaryMessage(bytes);
}
