#pragma once

#include "model/room.h"

#include <QJsonObject>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <map>

// The realtime room as the server's relay carries it: the lobby of a region, one room at a time, its members and
// their properties, and the named calls between them. A connection that drops without being asked to is tried again,
// waiting longer each time, and the room it was in is joined again while the server keeps the seat. After a minute
// without getting through it gives up, and waits to be asked again.
class RoomConnection : public Room {
    Q_OBJECT

public:
    struct LobbyEntry {
        QString name;
        int count = 0;
        int size = 0;
        bool isOpen = true;
        bool isVisible = true;
        QJsonObject properties; // Those the room shows in the lobby.
    };
    struct MemberState {
        RoomMember member;
        QJsonObject properties;
        bool isActive = true;
    };

    explicit RoomConnection(QObject* p_parent = nullptr, bool p_isCurrent = true);
    ~RoomConnection() override;

    // The rooms' address (ws or wss), and the token of the sign-in: none for a guest, who may only chat.
    void Connect(const QUrl& p_address, const QByteArray& p_token, const QString& p_region = "EU");
    // The rooms of the turn-exchange server at this base address: the port after its own, over TLS when it uses it.
    static QUrl RoomsAddress(const QString& p_baseAddress);
    void EnterLobby(const QString& p_region);

    void CreateRoom(const QString& p_name, int p_size, const QJsonObject& p_properties, const QStringList& p_lobbyKeys,
                    const QJsonObject& p_memberProperties);
    void JoinRoom(const QString& p_name, const QJsonObject& p_memberProperties);
    // A member who leaves as inactive keeps its seat for the server's seat time.
    void LeaveRoom(bool p_asInactive = false);
    void SetMemberProperties(int p_memberId, const QJsonObject& p_properties);
    void SetRoomProperties(const QJsonObject& p_properties);
    void SetRoomFlags(bool p_isOpen, bool p_isVisible);
    // The local member's own properties of these names go.
    void RemoveOwnProperties(const QStringList& p_keys);
    // How long, in seconds, the room stays once no member is active, and keeps the seat of a member who dropped out;
    // for what comes after, and never longer than the server's seat time. Only the host sets them.
    void SetRoomTimesToLive(int p_emptyRoomSeconds, int p_memberSeconds);
    // Sent by the host after the map: the others load the battle.
    void LoadScene();

    bool IsConnected() const override { return _isWelcomed; }
    QUrl Address() const { return _url; }
    bool IsJoined() const override { return !_roomName.isEmpty(); }
    bool IsHost() const override { return IsJoined() && _hostId == _ownId; }
    std::vector<RoomMember> Members() const override;
    bool KeepsSeatOf(const QString& p_nickname) const override;
    int SeatSeconds() const override { return _seatSeconds; }
    void Send(const QString& p_name, const QByteArray& p_payload, Audience p_audience) override;
    void SendTo(const QString& p_name, const QByteArray& p_payload, const RoomMember& p_member) override;
    void ReconnectAndRejoin() override;
    bool IsReconnecting() const override { return _isRetrying; }
    bool HasGivenUp() const { return _hasGivenUp; }
    void Leave() override { LeaveRoom(false); }
    void Disconnect() override;
    void StepAside() override;

    QString User() const { return _user; }
    QString RoomName() const { return _roomName; }
    int OwnId() const { return _ownId; }
    int HostId() const { return _hostId; }
    const std::map<int, MemberState>& MemberStates() const { return _members; }
    QJsonObject RoomProperties() const { return _roomProperties; }
    const std::map<QString, LobbyEntry>& Lobby() const { return _lobby; }
    int UsersOutsideRooms() const { return _outside; }
    // The wait before the next try of a dropped connection, in milliseconds.
    int NextRetryWait() const { return _retryWait; }
    // How long, in milliseconds, a dropped connection keeps trying, and how long one try may take to be let in.
    static constexpr int kRetryTime = 60'000;
    static constexpr int kTryTime = 10'000;
    // Shorter, for tests.
    void SetRetryTimes(int p_retryTime, int p_tryTime)
    {
        _retryTime = p_retryTime;
        _tryTime = p_tryTime;
    }

    // The connection tells the server that it is there as often as the server asks. While the application is in the
    // background it does so for this long, in seconds, and then lets the server drop it; back in the foreground it
    // connects again and takes back its seat.
    void SetKeepAliveInBackground(int p_seconds) { _keepAliveInBackground = p_seconds; }
    void SetInBackground(bool p_isInBackground);
    bool IsKeptAlive() const { return _ping.isActive(); }

    // A frame for the chat, which shares the connection.
    void Write(const QJsonObject& p_head, const QByteArray& p_payload = {});

    // Cuts the connection as a network fault would, for tests and the long self-play run.
    void Cut();

public slots:
    // A phone puts the game aside: hidden or suspended, not merely behind another window.
    void FollowApplicationState(Qt::ApplicationState p_state)
    {
        SetInBackground(p_state == Qt::ApplicationSuspended || p_state == Qt::ApplicationHidden);
    }

signals:
    void Connected();
    void LobbyChanged();
    void PropertiesChanged(int p_memberId);
    void SceneLoadRequested();
    // What the relay sent of the chat.
    void ChatFrameReceived(const QJsonObject& p_head, const QByteArray& p_payload);

private:
    void Open();
    void Receive(const QByteArray& p_bytes);
    void OnDropped();
    // A try that failed, or a connection that dropped: the next try waits, unless the time for trying is over.
    void TryAgainLater(bool p_isHeld);
    void OnTryTimedOut();
    void GiveUp();
    void CutOnPurpose();
    // A room that lives on another process of the server is joined there, under the same sign-in.
    void MoveTo(const QUrl& p_address, const QString& p_room);
    void ClearRoom();
    RoomMember MemberOf(const QJsonObject& p_entry);

    void Ping();

    QWebSocket _socket;
    QTimer _retry;
    QTimer _tryTimeout;
    QTimer _giveUp; // From the drop, for as long as tries are made.
    int _retryTime = kRetryTime;
    int _tryTime = kTryTime;
    bool _isRetrying = false;
    bool _hasGivenUp = false;
    QString _lastCause;
    QTimer _ping;
    QTimer _background; // The keep-alive in the background.
    int _keepAliveInBackground = 0;
    bool _isInBackground = false;
    bool _isRetryHeld = false; // Until the application comes back to the foreground.
    QUrl _url;
    QUrl _homeUrl; // The process that the connection was first made to.
    QByteArray _token;
    QString _region;
    QString _user;
    bool _isWelcomed = false;
    bool _isClosing = false; // The drop was asked for.
    int _retryWait = 0;

    std::map<QString, LobbyEntry> _lobby;
    int _outside = 0;

    QString _roomName;
    QString _rejoinRoom; // The room to take back after a drop.
    QJsonObject _ownProperties;
    int _ownId = 0;
    int _hostId = 0;
    std::map<int, MemberState> _members; // By id, which is the order they came in.
    int _seatSeconds = kSeatSeconds;     // As the server last told it, with a seat that it kept.
    QJsonObject _roomProperties;
};
