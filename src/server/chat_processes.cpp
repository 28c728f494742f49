/*
 * Keeps the chats of several processes in step through PostgreSQL notifications that carry small
 * JSON objects. Each process sends its lines and, whenever they change, the whole lists of its
 * listeners and online users; a "roll" asks the others to send theirs. News leaves through
 * ToOtherProcesses and arrives in HearOtherProcess, which files the lists by process in _others.
 * HearListeners and HearOnline then compare before and after to find whom to announce to the
 * clients here. What is heard is never passed on to other processes, so news can't go round in
 * circles.
 */
#include "server/chat.h"

#include "server/database.h"
#include "server/rooms.h"
#include "server/server_core.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
constexpr char kChatBetweenProcesses[] = "salient_chat";
constexpr qsizetype kLargestNotification = 7900; // PostgreSQL takes a little under 8000 bytes.

// Entries that aren't strings are skipped, and a value that is no array gives an empty list.
QStringList Texts(const QJsonValue& p_array)
{
    QStringList texts;
    for (const QJsonValue& text : p_array.toArray())
        if (text.isString())
            texts << text.toString();
    return texts;
}
} // namespace

ChatService::ChatService(RoomService& p_rooms, Database& p_db) : _rooms(p_rooms), _db(p_db) {}

void ChatService::Start(const QString& p_process)
{
    // Set before listening begins, because PostgreSQL also delivers a notification to the session
    // that sent it, and this name is how HearOtherProcess knows its own. Listening in turn comes
    // before the roll, or the answers could be missed.
    _process = p_process;
    _db.Listen(kChatBetweenProcesses, [this](const QString& p_payload) { HearOtherProcess(p_payload); });
    // A process that starts asks the others who is where.
    ToOtherProcesses({{"kind", "roll"}});
}

void ChatService::TellAgain()
{
    // The roll has to go first: on hearing it the others forget all they knew of this process, and
    // the lists that follow fill it in again. The other way round, they would throw away what they
    // had just been told.
    ToOtherProcesses({{"kind", "roll"}});
    ShareAll();
}

// Empty lists go through the same two functions as real news, so that clients here are told who
// left and who went offline. The entry is erased last, since both functions would make it again.
void ChatService::ForgetProcess(const QString& p_process)
{
    const auto found = _others.find(p_process);
    if (found == _others.end())
        return;
    std::vector<QString> channels;
    for (const auto& [channel, users] : found->second.listeners)
        channels.push_back(channel);
    for (const QString& channel : channels)
        HearListeners(p_process, channel, {});
    HearOnline(p_process, {});
    _others.erase(p_process);
}

// A user with several connections in the channel appears once.
QStringList ChatService::LocalListeners(const QString& p_channel) const
{
    QStringList users;
    if (const auto found = _channels.find(p_channel); found != _channels.end())
        for (const auto& [client, user] : found->second.listeners)
            users << user;
    users.removeDuplicates();
    return users;
}

QStringList ChatService::AllListeners(const QString& p_channel) const
{
    QStringList users = LocalListeners(p_channel);
    // Whoever listens under a room's name elsewhere is not in the room.
    if (!_rooms.IsRoom(p_channel))
        for (const auto& [process, other] : _others)
            if (const auto found = other.listeners.find(p_channel); found != other.listeners.end())
                users << found->second;
    users.removeDuplicates();
    // By name, not by the order of connections in memory.
    users.sort();
    return users;
}

// This process has no entry of its own in _others, as HearOtherProcess drops its own news, so a
// match is always another process.
bool ChatService::IsOnlineElsewhere(const QString& p_user) const
{
    return std::ranges::any_of(_others, [&](const auto& p_other) { return p_other.second.online.contains(p_user); });
}

// Base64 makes the size predictable: the largest line, 4096 bytes, becomes 5464 characters
// whatever it holds, which leaves 2436 of the 7900 bytes for the names and keys.
void ChatService::ShareLine(const QString& p_channel, const QString& p_sender, const QByteArray& p_record)
{
    // Written out as JSON text, a line of quotes would take twice the room of a notification that it takes as a line.
    ToOtherProcesses({{"kind", "line"},
                      {"channel", p_channel},
                      {"sender", p_sender},
                      {"bytes", QString::fromLatin1(p_record.toBase64())}});
}

// Sends the whole list as it is now, even when empty; the receivers put it in place of the one
// they had.
void ChatService::ShareListeners(const QString& p_channel)
{
    // A room and all its members are on this process.
    if (!_rooms.IsRoom(p_channel))
        ShareList({{"kind", "listeners"}, {"channel", p_channel}}, LocalListeners(p_channel));
}

void ChatService::ShareOnline()
{
    QStringList users;
    for (const auto& [user, connections] : _online)
        users << user;
    ShareList({{"kind", "online"}}, users);
}

void ChatService::ShareList(QJsonObject p_news, const QStringList& p_users)
{
    // A list longer than one notification carries goes in parts, which the others put together before they read it.
    p_news["process"] = _process;
    p_news["users"] = QJsonArray();
    p_news["first"] = false;
    p_news["last"] = false;
    // Measured with an empty list and both flags false, the longer of their two forms, so a part
    // never comes out larger than reckoned.
    const qsizetype bare = QJsonDocument(p_news).toJson(QJsonDocument::Compact).size();
    QJsonArray part;
    qsizetype size = bare;
    bool isFirst = true;
    const auto send = [&](bool p_isLast) {
        p_news["users"] = part;
        p_news["first"] = isFirst;
        p_news["last"] = p_isLast;
        ToOtherProcesses(p_news);
        part = {};
        size = bare;
        isFirst = false;
    };
    // For the name bob, ["bob"] is 7 bytes, less one bracket and with the other standing for the
    // comma: 6. If the bare object took 100 bytes, 1300 such names would fill a part to exactly
    // 7900, and the next would begin another.
    for (const QString& user : p_users) {
        // As it is written in the list, with the comma after it.
        const qsizetype userSize = QJsonDocument(QJsonArray{user}).toJson(QJsonDocument::Compact).size() - 1;
        // The check for an empty part keeps a single long name from sending a part without users
        // ahead of it.
        if (!part.isEmpty() && size + userSize > kLargestNotification)
            send(false);
        part.append(user);
        size += userSize;
    }
    // Runs for an empty list too. The receivers act only on a part marked as last, and an empty
    // one is how they learn that nobody is left.
    send(true);
}

// Parts are gathered by process and by list, so lists sent at the same time by different processes
// don't mix. A first part clears what an interrupted list left behind. News without the two flags
// counts as both first and last, and so as a whole list.
std::optional<QStringList> ChatService::HearPart(const QString& p_process, const QString& p_list,
                                                 const QJsonObject& p_news)
{
    QStringList& parts = _others[p_process].parts[p_list];
    if (p_news.value("first").toBool(true))
        parts.clear();
    parts << Texts(p_news.value("users"));
    if (!p_news.value("last").toBool(true))
        return std::nullopt;
    // Taken out before the erase, which destroys the entry that parts refers to.
    const QStringList users = std::move(parts);
    _others[p_process].parts.erase(p_list);
    return users;
}

// A channel without listeners is left out: after a roll from TellAgain the others hold nothing of
// this process, so silence about a channel already means that nobody listens.
void ChatService::ShareAll()
{
    for (const auto& [channel, state] : _channels)
        if (!state.listeners.empty())
            ShareListeners(channel);
    ShareOnline();
}

// Does nothing on a database other than PostgreSQL. A failure to notify is logged and goes no
// further, so the chat on this process carries on without the others.
void ChatService::ToOtherProcesses(QJsonObject p_news)
{
    if (!_db.IsPostgres())
        return;
    p_news["process"] = _process;
    const QString payload = QString::fromUtf8(QJsonDocument(p_news).toJson(QJsonDocument::Compact));
    // Counted in UTF-8 bytes, as PostgreSQL counts, and not in the string's characters, which may
    // take up to three bytes each.
    if (payload.toUtf8().size() > kLargestNotification)
        return ServerCore::Log(
            QString("Chat: news of %1 is too long for the other processes").arg(p_news.value("kind").toString()));
    try {
        _db.Notify(kChatBetweenProcesses, payload);
    } catch (const DatabaseError& error) {
        ServerCore::Log(QString("Chat: the other processes did not hear: %1").arg(error.what()));
    }
}

void ChatService::HearOtherProcess(const QString& p_payload)
{
    // Another process has checked its lines and senders; only what it says of them is read here.
    const QJsonObject news = QJsonDocument::fromJson(p_payload.toUtf8()).object();
    const QString kind = news.value("kind").toString();
    const QString process = news.value("process").toString();
    const QString channel = news.value("channel").toString();
    if (process.isEmpty() || process == _process)
        return;
    // A name can be a public channel elsewhere and a room here. The room check keeps such lines
    // and listeners out of the room; that news ends in the last branch.
    if (kind == "line" && IsChannelName(channel) && !news.value("sender").toString().isEmpty() &&
        !_rooms.IsRoom(channel))
        Keep(channel, news.value("sender").toString(),
             QByteArray::fromBase64(news.value("bytes").toString().toLatin1()).left(kLargestLine));
    else if (kind == "listeners" && IsChannelName(channel) && !_rooms.IsRoom(channel)) {
        if (const std::optional<QStringList> users = HearPart(process, "listeners of " + channel, news))
            HearListeners(process, channel, *users);
    } else if (kind == "online") {
        if (const std::optional<QStringList> users = HearPart(process, "online", news))
            HearOnline(process, *users);
    } else if (kind == "roll") {
        // What it said in an earlier run holds no more.
        ForgetProcess(process);
        ShareAll();
    } else {
        ServerCore::Log("Chat: dropped news from another process that does not read");
    }
}

// Comparing the full lists, not just this process's, keeps quiet about users who are present some
// other way. If ann listens here and on another process, and that one's new list lacks her, she is
// in both before and after, and no userLeft goes out.
void ChatService::HearListeners(const QString& p_process, const QString& p_channel, const QStringList& p_users)
{
    const QStringList before = AllListeners(p_channel);
    _others[p_process].listeners[p_channel] = p_users;
    const QStringList after = AllListeners(p_channel);
    for (const QString& user : after)
        if (!before.contains(user))
            ToChannel(
                p_channel,
                {{"t", "userJoined"}, {"channel", p_channel}, {"user", user}, {"admin", _rooms.IsAdministrator(user)}});
    for (const QString& user : before)
        if (!after.contains(user))
            ToChannel(p_channel, {{"t", "userLeft"}, {"channel", p_channel}, {"user", user}});
}

// A user is announced only when the first process reports them or the last one drops them,
// counting this one.
void ChatService::HearOnline(const QString& p_process, const QStringList& p_users)
{
    const QStringList before = _others[p_process].online;
    _others[p_process].online = p_users;
    for (const QString& user : p_users)
        if (!before.contains(user) && !_online.contains(user) &&
            !std::ranges::any_of(_others, [&](const auto& p_other) {
                // The reporting process is left out because its new list, already stored, holds
                // the user; IsOnlineElsewhere would find it there and nobody would ever be
                // announced. For those who left, the stored list no longer has them, so that
                // function serves below.
                return p_other.first != p_process && p_other.second.online.contains(user);
            }))
            TellFriends(user, true);
    for (const QString& user : before)
        if (!p_users.contains(user) && !_online.contains(user) && !IsOnlineElsewhere(user))
            TellFriends(user, false);
}
