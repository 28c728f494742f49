/*
 * Carries chat over a room connection by turning calls into small JSON frames, whose "t" field
 * names their kind, and incoming frames into signals. A channel counts as open from the
 * "subscribed" answer, which fills its entry in the listener map, until it is unsubscribed or the
 * connection drops. Messages and listener changes for a channel without an entry are dropped. The
 * connection is held by reference, so it has to outlive this object.
 */
#include "online/chat_connection.h"

#include "engine/files.h"
#include "model/display_texts.h"
#include "online/room_connection.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {
// Record writes this format and DisplayText reads it back, so the two must change together: a line
// whose time does not fit is shown with TIME_ERROR.
constexpr char kTimeFormat[] = "yyyy-MM-dd HH:mm:ss";
constexpr char kInstallationFile[] = "installation_id";
} // namespace

QString ChatLine::DisplayText() const
{
    QDateTime when = QDateTime::fromString(timeSent, kTimeFormat);
    if (!when.isValid())
        return "TIME_ERROR " + sender + ": " + content;
    // The text carries no zone and is parsed as local time. This relabels it as UTC without moving
    // the clock, so that toLocalTime does the shift: 18:30:00 shows as 20:30 where local time is
    // two hours ahead.
    when.setTimeSpec(Qt::UTC);
    return StaticClass::GetCultureInfo().toString(when.toLocalTime().time(), QLocale::ShortFormat) + ' ' + sender +
           ": " + content;
}

ChatConnection::ChatConnection(RoomConnection& p_connection, QObject* p_parent)
    : QObject(p_parent), _connection(p_connection)
{
    connect(&_connection, &RoomConnection::ChatFrameReceived, this, &ChatConnection::Receive);
    // Channels() is empty after a drop until the server confirms subscriptions again. Known
    // administrators and received lines are kept.
    connect(&_connection, &Room::Disconnected, this, [this] {
        _listeners.clear();
        _onlineFriends.clear();
    });
}

QString ChatConnection::InstallationId()
{
    static const QRegularExpression kId("^[0-9a-f]{32}$");
    const QString path = Files::DataPath(kInstallationFile);
    const QString kept = QFile::exists(path) ? QString::fromLatin1(Files::Read(path, 64)).trimmed() : QString();
    // A missing, cut or altered file fails the pattern, and a new id is made and stored in its
    // place.
    if (kId.match(kept).hasMatch())
        return kept;
    QString made;
    // Four 32-bit numbers of eight hex digits each give the 32 characters the pattern asks for.
    // The zero padding matters: 0x1f becomes 0000001f, and a shorter id would be rejected at the
    // next call.
    for (int i = 0; i < 4; ++i)
        made += QString("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QChar('0'));
    Files::MakeFolder(Files::DataFolder());
    Files::Write(path, made.toLatin1());
    return made;
}

QByteArray ChatConnection::Record(const QString& p_sender, const QString& p_content, const QDateTime& p_when)
{
    const QJsonObject record{{"senderNickname", p_sender},
                             {"content", p_content},
                             {"timeSent", p_when.toUTC().toString(kTimeFormat)},
                             {"hardwareID", InstallationId()}};
    return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

void ChatConnection::Subscribe(const QString& p_channel)
{
    _connection.Write({{"t", "subscribe"}, {"channel", p_channel}, {"history", kHistorySize}});
}

void ChatConnection::Unsubscribe(const QString& p_channel)
{
    // Erased before the server hears of it, so that lines still on their way are ignored by
    // Receive.
    _listeners.erase(p_channel);
    _connection.Write({{"t", "unsubscribe"}, {"channel", p_channel}});
}

void ChatConnection::JoinChat(const QString& p_channel, const QString& p_publicChannel, bool p_isPublicChatOff)
{
    // Only the public channel is held back by the setting; a room's channel is still joined.
    if (p_channel == p_publicChannel && p_isPublicChatOff)
        return;
    Subscribe(p_channel);
}

void ChatConnection::Publish(const QString& p_channel, const QString& p_content)
{
    if (p_content.trimmed().isEmpty())
        return;
    // Nothing is added to the lines here; a line appears only when a "message" frame brings it.
    _connection.Write({{"t", "publish"}, {"channel", p_channel}},
                      Record(_connection.User(), p_content, QDateTime::currentDateTimeUtc()));
}

void ChatConnection::SetFriends(const QStringList& p_friends)
{
    _connection.Write({{"t", "friends"}, {"names", QJsonArray::fromStringList(p_friends)}});
}

QStringList ChatConnection::Listeners(const QString& p_channel) const
{
    const auto found = _listeners.find(p_channel);
    return found == _listeners.end() ? QStringList() : found->second;
}

QStringList ChatConnection::Channels() const
{
    QStringList channels;
    for (const auto& [channel, users] : _listeners)
        channels << channel;
    return channels;
}

void ChatConnection::Add(const QString& p_channel, const QString& p_sender, const QByteArray& p_record,
                         bool p_isAdministrator)
{
    const QJsonDocument record = QJsonDocument::fromJson(p_record);
    // A record that does not read as one is skipped.
    if (!record.isObject() || !record["content"].isString())
        return;
    // The sender comes from the frame's head, not from the record's senderNickname. A missing time
    // becomes an empty text, which the line still survives.
    ChatLine line{p_channel, p_sender, record["content"].toString(), record["timeSent"].toString(), p_isAdministrator};
    _lines.push_back(line);
    emit LineAdded(line);
}

void ChatConnection::Receive(const QJsonObject& p_head, const QByteArray& p_payload)
{
    const QString type = p_head.value("t").toString();
    const QString channel = p_head.value("channel").toString();
    if (type == "subscribed") {
        QStringList users;
        for (const QJsonValue& user : p_head.value("users").toArray())
            users << user.toString();
        // Replaces the whole list, so a repeated answer leaves no stale or doubled names.
        _listeners[channel] = users;
        for (const QJsonValue& user : p_head.value("admins").toArray())
            _administrators.insert(user.toString());
        emit ListenersChanged(channel);
    } else if (type == "message") {
        // A line that was on its way before this chat took the channel comes again in the channel's history.
        if (!_listeners.contains(channel))
            return;
        if (p_head.value("admin").toBool())
            _administrators.insert(p_head.value("sender").toString());
        Add(channel, p_head.value("sender").toString(), p_payload, p_head.value("admin").toBool());
    } else if (type == "userJoined" || type == "userLeft") {
        const auto found = _listeners.find(channel);
        if (found == _listeners.end())
            return;
        const QString user = p_head.value("user").toString();
        if (p_head.value("admin").toBool())
            _administrators.insert(user);
        if (type == "userJoined")
            found->second.append(user);
        else
            found->second.removeOne(user);
        emit ListenersChanged(channel);
    } else if (type == "refused") {
        emit LineRefused(channel);
    } else if (type == "friendsOnline") {
        const QJsonObject online = p_head.value("online").toObject();
        // Updates only the names in the answer and emits nothing, whereas a later "friend" frame
        // does signal its change.
        for (auto it = online.begin(); it != online.end(); ++it)
            if (it.value().toBool())
                _onlineFriends.insert(it.key());
            else
                _onlineFriends.erase(it.key());
    } else if (type == "friend") {
        const QString user = p_head.value("user").toString();
        const bool isOnline = p_head.value("online").toBool();
        if (isOnline)
            _onlineFriends.insert(user);
        else
            _onlineFriends.erase(user);
        emit FriendStatusChanged(user, isOnline);
    }
}
