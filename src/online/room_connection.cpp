#include "online/room_connection.h"

#include "model/room_frame.h"
#include "model/turn_state.h"
#include "online/kept_seat.h"
#include "online/turn_exchange.h"

#include <QJsonArray>
#include <QNetworkRequest>

#include <algorithm>

namespace {
constexpr int kFirstRetryWait = 1000;
constexpr int kLongestRetryWait = 30'000;
} // namespace

RoomConnection::RoomConnection(QObject* p_parent, bool p_isCurrent) : Room(p_parent, p_isCurrent)
{
    _socket.setMaxAllowedIncomingMessageSize(RoomFrame::kLargestFrame);
    _retry.setSingleShot(true);
    connect(&_retry, &QTimer::timeout, this, &RoomConnection::Open);
    _tryTimeout.setSingleShot(true);
    connect(&_tryTimeout, &QTimer::timeout, this, &RoomConnection::OnTryTimedOut);
    _giveUp.setSingleShot(true);
    connect(&_giveUp, &QTimer::timeout, this, &RoomConnection::GiveUp);
    connect(&_ping, &QTimer::timeout, this, &RoomConnection::Ping);
    _background.setSingleShot(true);
    connect(&_background, &QTimer::timeout, &_ping, &QTimer::stop);
    connect(&_socket, &QWebSocket::binaryMessageReceived, this, &RoomConnection::Receive);
    connect(&_socket, &QWebSocket::disconnected, this, &RoomConnection::OnDropped);
}

RoomConnection::~RoomConnection()
{
    _isClosing = true;
    _socket.disconnect(this);
    _socket.abort();
}

QUrl RoomConnection::RoomsAddress(const QString& p_baseAddress)
{
    QUrl url(p_baseAddress);
    const bool isSecure = url.scheme() == "https";
    url.setPort(url.port(isSecure ? 443 : 80) + 1);
    url.setScheme(isSecure ? "wss" : "ws");
    url.setPath("/rooms");
    return url;
}

void RoomConnection::Connect(const QUrl& p_address, const QByteArray& p_token, const QString& p_region)
{
    _url = _homeUrl = p_address;
    _token = p_token;
    _region = p_region;
    _retryWait = 0;
    _isRetrying = false;
    _giveUp.stop();
    Open();
}

void RoomConnection::Open()
{
    // A try that was waiting is this one; the socket that this one replaces is let go on purpose, and nothing tries
    // again for it, or that later try would cut this connection.
    _retry.stop();
    CutOnPurpose();
    _isClosing = false;
    _hasGivenUp = false;
    QNetworkRequest request(_url);
    // Without a sign-in the server takes the connection for a guest of the chat.
    if (!_token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + _token);
    _socket.setSslConfiguration(TurnExchange::Tls());
    _socket.open(request);
    // A server that takes the connection and never answers, as a stopped one does, would hold the try for good.
    _tryTimeout.start(_tryTime);
}

void RoomConnection::EnterLobby(const QString& p_region)
{
    _region = p_region;
    _lobby.clear();
    Write({{"t", "lobby"}, {"region", p_region}});
}

void RoomConnection::CreateRoom(const QString& p_name, int p_size, const QJsonObject& p_properties,
                                const QStringList& p_lobbyKeys, const QJsonObject& p_memberProperties)
{
    _ownProperties = p_memberProperties;
    Write({{"t", "create"},
           {"room", p_name},
           {"size", p_size},
           {"props", p_properties},
           {"lobbyKeys", QJsonArray::fromStringList(p_lobbyKeys)},
           {"memberProps", p_memberProperties}});
}

void RoomConnection::JoinRoom(const QString& p_name, const QJsonObject& p_memberProperties)
{
    _ownProperties = p_memberProperties;
    Write({{"t", "join"}, {"room", p_name}, {"memberProps", p_memberProperties}});
}

void RoomConnection::LeaveRoom(bool p_asInactive)
{
    if (!IsJoined())
        return;
    Write({{"t", "leave"}, {"inactive", p_asInactive}});
    if (!p_asInactive)
        KeptSeat::Forget();
    _rejoinRoom.clear();
    _applied = 0;
    ClearRoom();
    Write({{"t", "lobby"}, {"region", _region}});
}

void RoomConnection::SetMemberProperties(int p_memberId, const QJsonObject& p_properties)
{
    if (p_memberId == _ownId)
        for (auto it = p_properties.begin(); it != p_properties.end(); ++it)
            _ownProperties[it.key()] = it.value();
    Write({{"t", "props"}, {"member", p_memberId}, {"props", p_properties}});
}

void RoomConnection::RemoveOwnProperties(const QStringList& p_keys)
{
    if (!IsJoined())
        return;
    for (const QString& key : p_keys)
        _ownProperties.remove(key);
    Write({{"t", "props"}, {"member", _ownId}, {"remove", QJsonArray::fromStringList(p_keys)}});
}

void RoomConnection::SetRoomTimesToLive(int p_emptyRoomSeconds, int p_memberSeconds)
{
    Write({{"t", "flags"}, {"emptyTtl", p_emptyRoomSeconds}, {"memberTtl", p_memberSeconds}});
}

void RoomConnection::Ping()
{
    Write({{"t", "ping"}});
}

void RoomConnection::SetInBackground(bool p_isInBackground)
{
    if (_isInBackground == p_isInBackground)
        return;
    _isInBackground = p_isInBackground;
    if (_isInBackground) {
        _background.start(_keepAliveInBackground * 1000);
        return;
    }
    _background.stop();
    if (_isWelcomed && !_ping.isActive()) {
        Ping();
        _ping.start();
    }
    if (std::exchange(_isRetryHeld, false)) {
        _giveUp.start(_retryTime);
        Open();
    }
}

void RoomConnection::SetRoomProperties(const QJsonObject& p_properties)
{
    Write({{"t", "props"}, {"member", 0}, {"props", p_properties}});
}

void RoomConnection::SetRoomFlags(bool p_isOpen, bool p_isVisible)
{
    Write({{"t", "flags"}, {"open", p_isOpen}, {"visible", p_isVisible}});
}

void RoomConnection::LoadScene()
{
    Write({{"t", "load"}});
}

std::vector<RoomMember> RoomConnection::Members() const
{
    std::vector<RoomMember> members;
    for (const auto& [id, state] : _members)
        if (state.isActive)
            members.push_back(state.member);
    return members;
}

bool RoomConnection::KeepsSeatOf(const QString& p_nickname) const
{
    return std::ranges::any_of(_members, [&](const auto& p_entry) {
        return !p_entry.second.isActive && p_entry.second.member.nickname == p_nickname;
    });
}

void RoomConnection::Send(const QString& p_name, const QByteArray& p_payload, Audience p_audience)
{
    Write({{"t", "call"}, {"name", p_name}, {"all", p_audience == Audience::All}, {"upTo", _applied}}, p_payload);
}

void RoomConnection::SendTo(const QString& p_name, const QByteArray& p_payload, const RoomMember& p_member)
{
    Write({{"t", "call"}, {"name", p_name}, {"to", p_member.id}, {"upTo", _applied}}, p_payload);
}

void RoomConnection::ReconnectAndRejoin()
{
    if (IsJoined())
        _rejoinRoom = _roomName;
    if (_isWelcomed)
        return;
    // The player asked: the tries start afresh, with all their time.
    _isRetrying = true;
    _retryWait = 0;
    _giveUp.start(_retryTime);
    // A connection on its way up is left as it is: opening again would cut it, and one who asks again each second
    // until it is up would never see it up.
    if (_socket.state() != QAbstractSocket::UnconnectedState)
        return;
    _retry.stop();
    _isRetryHeld = false;
    Open();
}

void RoomConnection::StepAside()
{
    if (!IsJoined())
        return;
    // The same room again: the numbers of its calls go on from where they were.
    _rejoinRoom = _roomName;
    Write({{"t", "leave"}, {"inactive", true}});
    ClearRoom();
    JoinRoom(_rejoinRoom, _ownProperties);
}

void RoomConnection::Disconnect()
{
    // As the game closes in a battle: the room keeps the seat, for a game started again to come back to.
    if (IsJoined())
        KeptSeat::KeepFor(SeatSeconds());
    _isClosing = true;
    _retry.stop();
    _tryTimeout.stop();
    _giveUp.stop();
    _isRetrying = _hasGivenUp = false;
    _isRetryHeld = false;
    _rejoinRoom.clear();
    _socket.close();
}

void RoomConnection::MoveTo(const QUrl& p_address, const QString& p_room)
{
    // The rooms' own server names the other process; nothing else could send a client elsewhere.
    if (!p_address.isValid() || (p_address.scheme() != "ws" && p_address.scheme() != "wss")) {
        emit JoinFailed("no room");
        return;
    }
    _isClosing = true;
    _socket.abort();
    _url = p_address;
    _rejoinRoom = p_room;
    _retryWait = 0;
    Open();
}

void RoomConnection::Cut()
{
    _socket.abort();
}

void RoomConnection::Write(const QJsonObject& p_head, const QByteArray& p_payload)
{
    if (_isWelcomed)
        _socket.sendBinaryMessage(RoomFrame{p_head, p_payload}.Encode());
}

void RoomConnection::OnDropped()
{
    const bool wasRequested = _isClosing;
    const bool wasWelcomed = _isWelcomed;
    // Let go in the background: it waits for the foreground.
    const bool isHeld = _isInBackground && !_ping.isActive() && !_background.isActive();
    _isWelcomed = false;
    _ping.stop();
    _tryTimeout.stop();
    if (IsJoined() && !wasRequested)
        _rejoinRoom = _roomName;
    ClearRoom();
    _lobby.clear();
    // A process that a room's entry named and that cannot be reached is given up: the connection goes home.
    if (!wasRequested && !wasWelcomed && _url != _homeUrl) {
        _url = _homeUrl;
        _rejoinRoom.clear();
        emit JoinFailed("no room");
    }
    const QString cause = _socket.closeReason().isEmpty() ? _socket.errorString() : _socket.closeReason();
    if (!wasRequested)
        _lastCause = cause;
    if (!wasRequested)
        TryAgainLater(isHeld);
    if (wasWelcomed || !wasRequested)
        emit Disconnected(cause, wasRequested);
}

void RoomConnection::TryAgainLater(bool p_isHeld)
{
    if (p_isHeld) {
        // The time for trying starts once the application is back in the foreground.
        _isRetryHeld = true;
        _isRetrying = true;
        _giveUp.stop();
        return;
    }
    _isRetrying = true;
    if (!_giveUp.isActive())
        _giveUp.start(_retryTime);
    // Each failed try waits twice as long as the one before, up to half a minute.
    _retryWait = _retryWait == 0 ? kFirstRetryWait : std::min(_retryWait * 2, kLongestRetryWait);
    _retry.start(_retryWait);
}

void RoomConnection::OnTryTimedOut()
{
    if (_isWelcomed || _socket.state() == QAbstractSocket::UnconnectedState)
        return;
    // Let go as one asked for, so that the drop starts nothing of its own; the try failed all the same.
    _isClosing = true;
    _socket.abort();
    if (_url != _homeUrl) {
        _url = _homeUrl;
        _rejoinRoom.clear();
        emit JoinFailed("no room");
    }
    _lastCause = "Timeout";
    TryAgainLater(false);
    emit Disconnected(_lastCause, false);
}

// A socket let go on purpose is not tried again.
void RoomConnection::CutOnPurpose()
{
    if (_socket.state() == QAbstractSocket::UnconnectedState)
        return;
    _isClosing = true;
    _socket.abort();
}

void RoomConnection::GiveUp()
{
    if (_isWelcomed || !_isRetrying)
        return;
    _retry.stop();
    _tryTimeout.stop();
    CutOnPurpose();
    _isRetrying = false;
    _hasGivenUp = true;
    _retryWait = 0;
    emit GaveUpReconnecting(_lastCause);
}

void RoomConnection::ClearRoom()
{
    _roomName.clear();
    _ownId = 0;
    _hostId = 0;
    _members.clear();
    _roomProperties = {};
    TurnState::NoteWhetherRealtime();
}

RoomMember RoomConnection::MemberOf(const QJsonObject& p_entry)
{
    const int id = p_entry.value("id").toInt();
    MemberState& state = _members[id];
    state.member.id = id;
    state.member.nickname = p_entry.value("user").toString();
    state.properties = p_entry.value("props").toObject();
    state.member.country = state.properties.value("PlyrCtry").toString();
    state.member.isHost = id == _hostId;
    state.isActive = p_entry.value("active").toBool(true);
    return state.member;
}

void RoomConnection::Receive(const QByteArray& p_bytes)
{
    const std::optional<RoomFrame> frame = RoomFrame::Decode(p_bytes);
    if (!frame)
        return;
    const QJsonObject& head = frame->head;
    const QString type = frame->Type();
    if (type == "welcome") {
        _isWelcomed = true;
        _retryWait = 0;
        _isRetrying = false;
        _tryTimeout.stop();
        _giveUp.stop();
        _user = head.value("user").toString();
        // Well within the time after which the server takes a silent connection for a dead one.
        _ping.setInterval(std::max(100, head.value("idle").toInt(30) * 1000 / 3));
        if (!_isInBackground || _background.isActive())
            _ping.start();
        emit Connected();
        if (!_rejoinRoom.isEmpty())
            JoinRoom(_rejoinRoom, _ownProperties);
        else
            EnterLobby(_region);
    } else if (type == "lobby") {
        for (const QJsonValue& value : head.value("rooms").toArray()) {
            const QJsonObject entry = value.toObject();
            const QString name = entry.value("name").toString();
            if (entry.value("removed").toBool() || !entry.value("visible").toBool(true)) {
                _lobby.erase(name);
                continue;
            }
            _lobby[name] = {name,
                            entry.value("count").toInt(),
                            entry.value("size").toInt(),
                            entry.value("open").toBool(),
                            entry.value("visible").toBool(),
                            entry.value("props").toObject()};
        }
        _outside = head.value("outside").toInt();
        emit LobbyChanged();
    } else if (type == "joined") {
        ClearRoom();
        // The numbers of the calls count in one room; coming back to it, the member goes on from where it was.
        if (head.value("room").toString() != std::exchange(_rejoinRoom, QString()))
            _applied = 0;
        _roomName = head.value("room").toString();
        _ownId = head.value("you").toInt();
        _hostId = head.value("host").toInt();
        _roomProperties = head.value("props").toObject();
        for (const QJsonValue& value : head.value("members").toArray())
            MemberOf(value.toObject());
        TurnState::NoteWhetherRealtime();
        emit Joined();
    } else if (type == "elsewhere") {
        MoveTo(QUrl(head.value("address").toString()), head.value("room").toString());
    } else if (type == "joinFailed") {
        _rejoinRoom.clear();
        emit JoinFailed(head.value("reason").toString());
    } else if (type == "subscribed" || type == "message" || type == "userJoined" || type == "userLeft" ||
               type == "friend" || type == "friendsOnline" || type == "refused") {
        emit ChatFrameReceived(head, frame->payload);
    } else if (!IsJoined()) {
        return;
    } else if (type == "entered") {
        emit MemberEntered(MemberOf(head.value("member").toObject()));
    } else if (type == "left") {
        const auto found = _members.find(head.value("id").toInt());
        if (found == _members.end())
            return;
        const RoomMember member = found->second.member;
        if (head.value("inactive").toBool()) {
            found->second.isActive = false;
            _seatSeconds = std::max(0, head.value("seat").toInt(_seatSeconds));
        } else {
            _members.erase(found);
        }
        if (member.id == _ownId) {
            ClearRoom(); // Kicked out by the host.
            KeptSeat::Forget();
        }
        emit MemberLeft(member);
    } else if (type == "host") {
        _hostId = head.value("id").toInt();
        for (auto& [id, state] : _members)
            state.member.isHost = id == _hostId;
        // A copy: whoever hears it may leave the room, and the members go with it.
        if (_members.contains(_hostId))
            emit HostSwitched(RoomMember(_members[_hostId].member));
    } else if (type == "props") {
        const int id = head.value("member").toInt();
        const QJsonObject properties = head.value("props").toObject();
        QJsonObject& target = id == 0 ? _roomProperties : _members[id].properties;
        for (auto it = properties.begin(); it != properties.end(); ++it)
            target[it.key()] = it.value();
        for (const QJsonValue& key : head.value("removed").toArray())
            target.remove(key.toString());
        if (id != 0)
            _members[id].member.country = target.value("PlyrCtry").toString();
        emit PropertiesChanged(id);
    } else if (type == "call") {
        const auto found = _members.find(head.value("from").toInt());
        if (found != _members.end())
            emit MessageReceived(head.value("name").toString(), frame->payload, found->second.member,
                                 {qint64(head.value("n").toDouble()), qint64(head.value("upTo").toDouble())});
    } else if (type == "load") {
        if (head.value("from").toInt() == _hostId)
            emit SceneLoadRequested();
    }
}
