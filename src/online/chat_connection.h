#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QStringList>

#include <map>
#include <set>

class RoomConnection;

// One line of the chat. Its sender is the account the server vouches for, never the name the line gives itself.
struct ChatLine {
    QString channel;
    QString sender;
    QString content;
    QString timeSent; // UTC, as "yyyy-MM-dd HH:mm:ss".
    bool isFromAdministrator = false;

    // The local time in the short format, the sender and the text; "TIME_ERROR" for a time that does not read.
    QString DisplayText() const;
};

// The chat on the realtime connection: channels with their recent lines and listeners, and the friends' comings and
// goings. A line goes out as a JSON record of the sender's name, the text, the time and this installation's id.
class ChatConnection : public QObject {
    Q_OBJECT

public:
    static constexpr int kHistorySize = 30;

    explicit ChatConnection(RoomConnection& p_connection, QObject* p_parent = nullptr);

    void Subscribe(const QString& p_channel);
    void Unsubscribe(const QString& p_channel);
    // Subscribes, except to the public channel while the public chat is switched off.
    void JoinChat(const QString& p_channel, const QString& p_publicChannel, bool p_isPublicChatOff);
    void Publish(const QString& p_channel, const QString& p_content);
    void SetFriends(const QStringList& p_friends);

    const std::vector<ChatLine>& Lines() const { return _lines; }
    QStringList Listeners(const QString& p_channel) const;
    bool IsSubscribed(const QString& p_channel) const { return _listeners.contains(p_channel); }
    bool IsOnline(const QString& p_friend) const { return _onlineFriends.contains(p_friend); }
    // As the server marks them.
    bool IsAdministrator(const QString& p_user) const { return _administrators.contains(p_user); }
    QStringList Channels() const;

    // A random id made once for this installation, sent in place of the device's own.
    static QString InstallationId();
    // The record of a line as it goes out.
    static QByteArray Record(const QString& p_sender, const QString& p_content, const QDateTime& p_when);

signals:
    void LineAdded(const ChatLine& p_line);
    void ListenersChanged(const QString& p_channel);
    void FriendStatusChanged(const QString& p_friend, bool p_isOnline);
    // The server refused a line of this connection for coming too fast after the others.
    void LineRefused(const QString& p_channel);

private:
    void Receive(const QJsonObject& p_head, const QByteArray& p_payload);
    void Add(const QString& p_channel, const QString& p_sender, const QByteArray& p_record, bool p_isAdministrator);

    RoomConnection& _connection;
    std::vector<ChatLine> _lines;
    std::map<QString, QStringList> _listeners;
    std::set<QString> _onlineFriends;
    std::set<QString> _administrators;
};
