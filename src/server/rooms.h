#pragma once

#include "model/room_frame.h"
#include "server/chat.h"
#include "server/room_senders.h"
#include "server/server_core.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QSslServer>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

// The realtime rooms: a relay that knows nothing of the game. Signed-in users meet in the lobby of a region, create
// and join rooms of 2 to 20 members, share room and member properties, and send one another named calls whose bytes
// it passes on untouched, in the order they came, stamped with the sender that the sign-in token proves. A member
// whose connection drops keeps the seat for a while; when the host goes, the next member becomes host.
class RoomService : public QObject {
    Q_OBJECT

public:
    explicit RoomService(ServerCore& p_core);
    ~RoomService() override;

    // Listens on the rooms' port, with TLS when the settings give a certificate. Returns the port, or 0 on failure.
    quint16 Listen();

    // The threads that send what the rooms' connections are sent.
    static constexpr int kSenderThreads = 3;
    // Up to this many connections sent to in one turn of the loop are written from the event thread.
    static constexpr size_t kSentHere = 4;
    static constexpr int kSmallestRoom = 2;
    static constexpr int kLargestRoom = 20;
    // A connection without a sign-in is a guest of the chat, "Guest" and a number below this.
    static constexpr int kGuestNumbers = 9999;
    // Calls that count only from the host.
    static bool IsHostOnlyCall(const QString& p_name);
    // A property value that rooms carry: text, bool, a 32-bit integer or a list of texts.
    static bool IsPropertyValue(const QJsonValue& p_value);
    // A call's frame as the relay passes it on: its name, its sender, its number in the room's order and up to which
    // number its sender had applied the others' calls, when it said so; the bytes are those of the frame's encoding.
    static QByteArray StampedCall(const QString& p_name, int p_from, qint64 p_number, std::optional<qint64> p_upTo,
                                  const QByteArray& p_payload);

    // What the relay reads of a call's head: the call's name, the one member it is for (0 for the room), whether it
    // goes back to its sender too, and up to which number the sender had applied the others' calls (negative: not
    // said).
    struct CallHead {
        QString name;
        int to = 0;
        bool all = false;
        double upTo = -1;
        bool operator==(const CallHead&) const = default;
    };
    static CallHead CallHeadOf(const QJsonObject& p_head);
    // The head of a call frame as the game writes it, read without making a JSON object of it: a flat object, written
    // compactly, of printable ASCII texts without escapes, integers of up to 15 digits and booleans, each key once.
    // Nothing for any other frame, which is read the long way and means the same.
    static std::optional<CallHead> ReadPlainCall(const QByteArray& p_bytes);

    struct Client;
    struct Member;
    struct RealtimeRoom;

    // A frame as it came from a connection's signed-in user. Public so that the fuzzing door can feed it.
    void Receive(Client& p_client, const QByteArray& p_bytes);
    // Whether the connection is a member of the room of that name, and whether such a room exists.
    bool IsMember(void* p_client, const QString& p_room) const;
    bool IsRoom(const QString& p_room) const { return _rooms.contains(p_room); }
    bool IsBanned(const QString& p_user) const { return _core.Settings().bannedUsers.contains(p_user); }
    bool IsAdministrator(const QString& p_user) const { return _core.Settings().administrators.contains(p_user); }
    const ServerSettings& Settings() const { return _core.Settings(); }
    void SendTo(void* p_client, const QJsonObject& p_head, const QByteArray& p_payload = {});

    // A connection that no socket carries, for the fuzzing door: what is sent to it is dropped.
    Client& DetachedClient(const QString& p_user);

private:
    void Accept();
    void Upgrade();
    std::optional<QString> GuestName();
    void Drop(Client& p_client);
    // The account's tokens were taken back: its connections that came with one of them close.
    void SignOut(const QString& p_user, bool p_isDeleted);
    bool IsStillSignedIn(Client& p_client);

    void EnterLobby(Client& p_client, const RoomFrame& p_frame);
    void Create(Client& p_client, const RoomFrame& p_frame);
    void Join(Client& p_client, const RoomFrame& p_frame);
    void Leave(Client& p_client, bool p_keepSeat);
    void SetProperties(Client& p_client, const RoomFrame& p_frame);
    void SetRoomFlags(Client& p_client, const RoomFrame& p_frame);
    void RemoveProperties(Client& p_client, const RoomFrame& p_frame);
    void Relay(Client& p_client, const CallHead& p_call, const QByteArray& p_payload);
    void LoadScene(Client& p_client);

    void RemoveMember(RealtimeRoom& p_room, int p_id, bool p_keepSeat);
    void PickHost(RealtimeRoom& p_room);
    void CloseIfEmpty(RealtimeRoom& p_room);
    // A room whose members have all gone, kept seats and all.
    void Close(RealtimeRoom& p_room);
    // Closes the connections that have said nothing for the idle time; their members keep their seats.
    void DropSilent();
    // With several processes: this one tells the others that it lives, and the rooms of one that has not said so
    // for twice the idle time leave the lobby, as do the count of its players and its listeners in the chat.
    void Beat();
    void SweepDeadProcesses();
    // Once the database is back after it was lost.
    void TellAgain();
    // What this process knows of another's lobbies and chat goes with it.
    void ForgetProcess(const QString& p_address);

    QJsonObject LobbyEntry(const RealtimeRoom& p_room, bool p_removed) const;
    // The lobby's entry of a room in the database, where the other processes on it read it.
    void StoreEntry(const RealtimeRoom& p_room, bool p_removed);
    void HearOtherLobby(const QString& p_payload);
    void ToOtherProcesses(QJsonObject p_news);
    void ShareOutside(const QString& p_region);
    void ToLobby(const QString& p_region, const QJsonArray& p_entries);
    // The address of the other process where a room of that name lives, or none.
    QString AddressElsewhere(const QString& p_room);
    void AnnounceRoom(const RealtimeRoom& p_room, bool p_removed = false);
    void AnnounceOutside(const QString& p_region);
    // In this process's lobby, and in the lobbies of every process.
    int CountHere(const QString& p_region) const;
    int CountOutside(const QString& p_region) const;

    void Send(Client& p_client, const QJsonObject& p_head, const QByteArray& p_payload = {});
    void Deliver(Client& p_client, const QByteArray& p_bytes);
    // Writes what each connection gathered in this turn of the loop, and what one connection gathered before
    // anything else is written to it.
    void WriteGathered();
    void WriteGathered(Client& p_client);
    void SendToRoom(RealtimeRoom& p_room, const QJsonObject& p_head, int p_except = 0,
                    const QByteArray& p_payload = {});
    // A frame already encoded, to every member there but one.
    void DeliverToRoom(RealtimeRoom& p_room, const QByteArray& p_bytes, int p_except);
    static void Refuse(Client& p_client, const QString& p_why);

    ServerCore& _core;
    // First made and last to go: every connection of the rooms' port sends through them.
    RoomSenders _senders{kSenderThreads};
    // Takes the connections, with TLS when the settings give a certificate, and hands each, as it comes, to the
    // WebSocket server. Nothing of the relay waits for an acknowledgment before it sends: its frames are small and
    // each is due at once.
    std::unique_ptr<QTcpServer> _listener;
    QWebSocketServer _server;
    QString _ownAddress; // Where players reach the rooms of this process, and its name among the others.
    std::map<QString, std::map<QString, int>> _outsideElsewhere; // Of each other process, by region.
    std::list<std::unique_ptr<Client>> _clients;
    std::map<QString, std::unique_ptr<RealtimeRoom>> _rooms;
    QTimer _silence;
    QTimer _heartbeat;
    QElapsedTimer _sinceReconnect;
    // The connections whose WebSocket handshake is done, until their time for it is over.
    using Peer = std::pair<QString, quint16>;
    std::set<Peer> _upgraded;
    // Each TCP connection, from its coming until its WebSocket is made of it.
    std::map<Peer, QPointer<QTcpSocket>> _carriers;
    // The connections that have frames gathered, in the order they first had one in this turn of the loop.
    std::vector<Client*> _gathering;
    ChatService _chat{*this, _core.Db()};
};
