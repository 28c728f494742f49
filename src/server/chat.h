#pragma once

#include "model/room_frame.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QStringList>

#include <deque>
#include <map>
#include <optional>
#include <set>

class Database;
class RoomService;

// The chat, on the rooms' connections: channels that keep their last messages, with the list of who listens, and
// friends told when one another come and go. Every line is stamped with the sender that the sign-in proves, and the
// channel of a room is for the members of that room alone. A line is a JSON object that the relay passes on as it came.
// The public channels and the friends span every process on one database: each process tells the others its lines, who
// listens to each public channel and who is online, and passes on what they tell it.
class ChatService {
public:
    static constexpr int kHistory = 30;
    static constexpr qint64 kLargestLine = 4 << 10;
    // What one connection, and all of them, may take of the server's memory: the channels that a connection listens
    // to, the public channels that the server keeps with their lines, and how fast one connection writes.
    static constexpr int kChannelsPerConnection = 8;
    static constexpr int kMostPublicChannels = 200;
    static constexpr int kLinesPerMinute = 40;

    ChatService(RoomService& p_rooms, Database& p_db);

    // Begins to hear the other processes, under this process's name among them.
    void Start(const QString& p_process);
    // What another process said of its listeners and who is online goes, as though they had all left: the process
    // has died, or starts afresh.
    void ForgetProcess(const QString& p_process);
    // After the database was lost: the others are told again all that this process had told them, and asked again.
    void TellAgain();

    // Whether the frame was the chat's.
    bool Receive(void* p_client, const QString& p_user, const RoomFrame& p_frame);
    void Connected(void* p_client, const QString& p_user);
    void Disconnected(void* p_client, const QString& p_user);
    // A room's member who leaves it leaves its channel.
    void LeftRoom(void* p_client, const QString& p_user, const QString& p_room);
    // Comes before the room of that name is made: whoever listened under its name, and what was said there, go.
    void OpenRoomChannel(const QString& p_room);

private:
    struct Line {
        QString sender;
        QByteArray record;
    };
    struct Channel {
        std::deque<Line> history;
        std::map<void*, QString> listeners;
        QElapsedTimer emptySince; // Valid while nobody here listens.
    };

    void Subscribe(void* p_client, const QString& p_user, const QString& p_channel);
    void Unsubscribe(void* p_client, const QString& p_user, const QString& p_channel);
    // One of the user's connections has left the channel.
    void StoppedListening(const QString& p_channel, const QString& p_user);
    void Publish(void* p_client, const QString& p_user, const RoomFrame& p_frame);
    void SetFriends(void* p_client, const QString& p_user, const QJsonObject& p_head);
    void TellFriends(const QString& p_user, bool p_isOnline);
    void Keep(const QString& p_channel, const QString& p_sender, const QByteArray& p_record);
    // The channel of that name, made when there is room for it, or none. One that nobody here has listened to for
    // the settings' time is made afresh, without its lines.
    Channel* Open(const QString& p_channel);
    bool IsEmpty(const std::pair<const QString, Channel>& p_entry) const;
    bool HasExpired(const std::pair<const QString, Channel>& p_entry) const;
    // The public channels that nobody here has listened to for long go with their lines; the one empty for longest
    // goes too when the server keeps as many as it may.
    void ForgetEmptyChannels(bool p_makeRoom);
    int ChannelsOf(void* p_client) const;
    bool IsWritingTooFast(void* p_client);
    // What a connection asks and is refused is logged once every few seconds, with how many refusals went unlogged
    // since: a guest's flood would otherwise keep the server's thread writing its log.
    void LogRefusal(void* p_client, const QString& p_line);
    static constexpr qint64 kRefusalLogMilliseconds = 5000;
    static bool IsChannelName(const QString& p_name);

    // Between the processes.
    QStringList LocalListeners(const QString& p_channel) const;
    QStringList AllListeners(const QString& p_channel) const;
    bool IsOnlineElsewhere(const QString& p_user) const;
    void ShareLine(const QString& p_channel, const QString& p_sender, const QByteArray& p_record);
    void ShareListeners(const QString& p_channel);
    void ShareOnline();
    void ShareList(QJsonObject p_news, const QStringList& p_users);
    // The whole list once its last part has come.
    std::optional<QStringList> HearPart(const QString& p_process, const QString& p_list, const QJsonObject& p_news);
    void ShareAll();
    void ToOtherProcesses(QJsonObject p_news);
    void HearOtherProcess(const QString& p_payload);
    void HearListeners(const QString& p_process, const QString& p_channel, const QStringList& p_users);
    void HearOnline(const QString& p_process, const QStringList& p_users);
    void ToChannel(const QString& p_channel, const QJsonObject& p_head, const QByteArray& p_payload = {});

    RoomService& _rooms;
    Database& _db;
    std::map<QString, Channel> _channels;
    std::map<void*, QStringList> _friends;        // Whom each connection asked to hear of.
    std::map<void*, std::deque<qint64>> _written; // When each connection wrote its last lines.
    struct Refusals {
        QElapsedTimer logged;
        int unlogged = 0;
    };
    std::map<void*, Refusals> _refusals;
    QElapsedTimer _clock;
    std::map<QString, int> _online; // Connections of each user.

    struct OtherProcess {
        std::map<QString, QStringList> listeners; // Of each public channel.
        QStringList online;
        std::map<QString, QStringList> parts; // Of the lists that come in several.
    };
    QString _process; // This process's name among the others.
    std::map<QString, OtherProcess> _others;
};
