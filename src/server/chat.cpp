/*
 * Runs the chat of one process: it takes chat frames from signed-in connections, keeps the
 * listeners and last lines of each channel in _channels, and sends what happens there to the
 * listeners on this process. Receive picks a handler by the frame's type; Publish checks a line
 * and gives it to Keep, which stores it and sends it out, and then, for a public channel, to
 * ShareLine for the other processes. Connected and Disconnected must come in pairs around a
 * connection's frames, since the counts in _online depend on it. Channels are made in Open alone,
 * which also bounds how many public ones there are.
 */
#include "server/chat.h"

#include "server/database.h"
#include "server/rooms.h"
#include "server/server_core.h"

#include <QJsonArray>
#include <QJsonDocument>

// The length is in UTF-16 units, so a character outside the basic plane takes two of the 64. Names
// go into log lines as they stand, where a line break would split the entry. SetFriends holds the
// names of friends to the same rule.
bool ChatService::IsChannelName(const QString& p_name)
{
    return !p_name.isEmpty() && p_name.size() <= 64 &&
           std::ranges::none_of(p_name, [](QChar p_char) { return p_char.unicode() < 0x20 || p_char == '\x7f'; });
}

// The count of unlogged refusals comes out only with a later refusal. With one at 0 s, twelve more
// within the next 5 s and another at 6 s, the log has the first line alone and then the last with
// "(and 12 more refused since)". If no other follows, the count goes unsaid when the connection
// ends.
void ChatService::LogRefusal(void* p_client, const QString& p_line)
{
    Refusals& refusals = _refusals[p_client];
    if (refusals.logged.isValid() && refusals.logged.elapsed() < kRefusalLogMilliseconds) {
        ++refusals.unlogged;
        return;
    }
    ServerCore::Log(
        refusals.unlogged == 0 ? p_line : QString("%1 (and %2 more refused since)").arg(p_line).arg(refusals.unlogged));
    refusals.unlogged = 0;
    refusals.logged.start();
}

// True says only that the type was the chat's. A frame that its handler refuses gives true as
// well, so the caller can't tell a refusal from the result.
bool ChatService::Receive(void* p_client, const QString& p_user, const RoomFrame& p_frame)
{
    const QString type = p_frame.Type();
    const QString channel = p_frame.head.value("channel").toString();
    if (type == "subscribe")
        Subscribe(p_client, p_user, channel);
    else if (type == "unsubscribe")
        Unsubscribe(p_client, p_user, channel);
    else if (type == "publish")
        Publish(p_client, p_user, p_frame);
    else if (type == "friends")
        SetFriends(p_client, p_user, p_frame.head);
    else
        return false;
    return true;
}

void ChatService::Connected(void* p_client, const QString& p_user)
{
    _friends[p_client];
    // The count before the increment decides: the first connection of a user finds 0 and goes on,
    // a second finds 1 and stops, so that friends and other processes hear of the user once.
    if (_online[p_user]++ > 0)
        return;
    ShareOnline();
    if (!IsOnlineElsewhere(p_user))
        TellFriends(p_user, true);
}

// The connection is taken out of every channel before anyone is told, and out of _friends before
// TellFriends goes through that map. So nothing is sent to the connection that has just closed,
// and the lists of listeners are worked out without it.
void ChatService::Disconnected(void* p_client, const QString& p_user)
{
    _refusals.erase(p_client);
    QStringList left;
    for (auto& [name, channel] : _channels)
        if (channel.listeners.erase(p_client))
            left << name;
    for (const QString& channel : left)
        StoppedListening(channel, p_user);
    // A channel with neither listeners nor lines has nothing to keep, so it goes at once. One that
    // still has lines stays, and its time without listeners begins below; hence the second look-up
    // by name, as the channel may be gone by then.
    std::erase_if(_channels, [](const auto& p_channel) {
        return p_channel.second.listeners.empty() && p_channel.second.history.empty();
    });
    for (const QString& channel : left)
        if (const auto found = _channels.find(channel); found != _channels.end() && found->second.listeners.empty())
            found->second.emptySince.start();
    _friends.erase(p_client);
    _written.erase(p_client);
    // The user's entry must go when the count reaches zero, not stay as 0: ShareOnline lists the
    // keys of _online, and SetFriends and HearOnline take a key's presence to mean that the user
    // is online.
    if (--_online[p_user] <= 0) {
        _online.erase(p_user);
        ShareOnline();
        if (!IsOnlineElsewhere(p_user))
            TellFriends(p_user, false);
    }
}

void ChatService::LeftRoom(void* p_client, const QString& p_user, const QString& p_room)
{
    Unsubscribe(p_client, p_user, p_room);
}

void ChatService::OpenRoomChannel(const QString& p_room)
{
    const auto found = _channels.find(p_room);
    if (found == _channels.end())
        return;
    if (!found->second.listeners.empty() || !found->second.history.empty())
        ServerCore::Log(QString("Chat: %1 becomes a room's channel: its %2 listeners and its lines go")
                            .arg(p_room)
                            .arg(found->second.listeners.size()));
    // Read before the erase, which makes the iterator invalid. ShareListeners comes after it, so
    // that the other processes get an empty list; it sends nothing for a name that is already a
    // room's, which is why the room must not exist yet.
    const bool hadListeners = !found->second.listeners.empty();
    _channels.erase(found);
    if (hadListeners)
        ShareListeners(p_room);
}

void ChatService::Subscribe(void* p_client, const QString& p_user, const QString& p_channel)
{
    if (!IsChannelName(p_channel))
        return LogRefusal(p_client, QString("Chat: %1 asked for a channel without a name").arg(p_user));
    // A room's channel is its members' alone.
    if (_rooms.IsRoom(p_channel) && !_rooms.IsMember(p_client, p_channel))
        return LogRefusal(p_client, QString("Chat: %1 is not a member of %2").arg(p_user, p_channel));
    // Asking again for a channel is no refusal: nothing is logged and the lines are not sent a
    // second time.
    if (const auto found = _channels.find(p_channel);
        found != _channels.end() && found->second.listeners.contains(p_client))
        return;
    // Rooms' channels count here along with the public ones. A connection in eight channels is
    // refused a ninth, and the check comes before Open so that a refused request neither makes a
    // channel nor pushes out an empty one.
    if (ChannelsOf(p_client) >= kChannelsPerConnection)
        return LogRefusal(p_client, QString("Chat: %1 listens to as many channels as it may").arg(p_user));
    Channel* opened = Open(p_channel);
    if (!opened)
        return LogRefusal(p_client, QString("Chat: %1 asked for a channel beyond the most that are kept").arg(p_user));
    Channel& channel = *opened;
    // Open starts this timer for a channel that it makes, and an old channel may have it running.
    // It has to stop now, as a valid timer stands for a channel that nobody here listens to. The
    // newcomer joins the listeners only after userJoined has gone out, and so learns who is there
    // from the subscribed frame instead.
    channel.emptySince.invalidate();
    // A user who listens already, through another connection or on another process, is there once.
    if (!AllListeners(p_channel).contains(p_user))
        ToChannel(
            p_channel,
            {{"t", "userJoined"}, {"channel", p_channel}, {"user", p_user}, {"admin", _rooms.IsAdministrator(p_user)}});
    // Asked before the connection is added, or the answer would always be yes. The other processes
    // are told only when the set of users here changes, not for a second connection of the same
    // user.
    const bool wasHere = LocalListeners(p_channel).contains(p_user);
    channel.listeners[p_client] = p_user;
    if (!wasHere)
        ShareListeners(p_channel);
    const QStringList users = AllListeners(p_channel);
    QStringList administrators;
    for (const QString& user : users)
        if (_rooms.IsAdministrator(user))
            administrators << user;
    _rooms.SendTo(p_client, {{"t", "subscribed"},
                             {"channel", p_channel},
                             {"users", QJsonArray::fromStringList(users)},
                             {"admins", QJsonArray::fromStringList(administrators)}});
    // The last lines follow one by one, each as it came: together they would be more than one frame's head carries.
    for (const Line& line : channel.history)
        _rooms.SendTo(p_client,
                      {{"t", "message"},
                       {"channel", p_channel},
                       {"sender", line.sender},
                       {"admin", _rooms.IsAdministrator(line.sender)}},
                      line.record);
}

// StoppedListening changes nothing in _channels, so the iterator found here is still good after
// it. The connection is erased first because StoppedListening looks at who is left.
void ChatService::Unsubscribe(void* p_client, const QString& p_user, const QString& p_channel)
{
    const auto found = _channels.find(p_channel);
    if (found == _channels.end() || !found->second.listeners.erase(p_client))
        return;
    StoppedListening(p_channel, p_user);
    if (!found->second.listeners.empty())
        return;
    // A room's lines go with its last listener.
    if (_rooms.IsRoom(p_channel))
        _channels.erase(found);
    else
        found->second.emptySince.start();
}

// Gives null only for a public channel, when the most are kept and each has a listener here. A
// full server first drops the expired channels; if that takes 200 down to 197, no other has to go.
// Otherwise the one empty for longest makes way. The pointer stays good while other channels come
// and go, as a std::map doesn't move its entries.
ChatService::Channel* ChatService::Open(const QString& p_channel)
{
    if (const auto found = _channels.find(p_channel); found != _channels.end()) {
        if (!HasExpired(*found))
            return &found->second;
        _channels.erase(found);
    }
    // A room's channel is its members' alone, and rooms are bounded by themselves.
    if (!_rooms.IsRoom(p_channel)) {
        const auto publicChannels = [this] {
            return std::ranges::count_if(_channels,
                                         [this](const auto& p_entry) { return !_rooms.IsRoom(p_entry.first); });
        };
        ForgetEmptyChannels(false);
        if (publicChannels() >= kMostPublicChannels)
            ForgetEmptyChannels(true);
        if (publicChannels() >= kMostPublicChannels)
            return nullptr;
    }
    Channel& channel = _channels[p_channel];
    // Nobody listens yet. Keep also opens channels for lines from other processes, and without a
    // running timer such a channel would never count as empty and never expire.
    channel.emptySince.start();
    return &channel;
}

bool ChatService::IsEmpty(const std::pair<const QString, Channel>& p_entry) const
{
    return p_entry.second.listeners.empty() && p_entry.second.emptySince.isValid() && !_rooms.IsRoom(p_entry.first);
}

bool ChatService::HasExpired(const std::pair<const QString, Channel>& p_entry) const
{
    // Widened before the multiplication: as an int, the product would overflow from 2,147,484
    // seconds on.
    return IsEmpty(p_entry) &&
           p_entry.second.emptySince.elapsed() > qint64(_rooms.Settings().emptyChannelSeconds) * 1000;
}

void ChatService::ForgetEmptyChannels(bool p_makeRoom)
{
    std::erase_if(_channels, [this](const auto& p_entry) { return HasExpired(p_entry); });
    if (!p_makeRoom)
        return;
    // Channels with listeners and rooms' channels are passed over, so nothing goes when there is
    // no empty public one.
    auto oldest = _channels.end();
    for (auto it = _channels.begin(); it != _channels.end(); ++it)
        if (IsEmpty(*it) &&
            (oldest == _channels.end() || it->second.emptySince.elapsed() > oldest->second.emptySince.elapsed()))
            oldest = it;
    if (oldest != _channels.end())
        _channels.erase(oldest);
}

int ChatService::ChannelsOf(void* p_client) const
{
    return int(std::ranges::count_if(
        _channels, [p_client](const auto& p_entry) { return p_entry.second.listeners.contains(p_client); }));
}

// A sliding window over the connection's lines in all its channels. With 40 lines written one a
// second from 0 s to 39 s, a line at 45 s is refused, and one at 60 s passes because the first has
// just dropped out. A refused line isn't recorded, so trying too soon doesn't lengthen the wait.
bool ChatService::IsWritingTooFast(void* p_client)
{
    if (!_clock.isValid())
        _clock.start();
    const qint64 now = _clock.elapsed();
    std::deque<qint64>& written = _written[p_client];
    while (!written.empty() && now - written.front() >= 60'000)
        written.pop_front();
    if (int(written.size()) >= kLinesPerMinute)
        return true;
    written.push_back(now);
    return false;
}

// Expects the connection to be out of the channel's listeners already; otherwise the user would
// still be found there and nobody would be told.
void ChatService::StoppedListening(const QString& p_channel, const QString& p_user)
{
    // The user may listen still, through another connection or on another process.
    if (!AllListeners(p_channel).contains(p_user))
        ToChannel(p_channel, {{"t", "userLeft"}, {"channel", p_channel}, {"user", p_user}});
    if (!LocalListeners(p_channel).contains(p_user))
        ShareListeners(p_channel);
}

// Listening is what gives the right to write: Subscribe has checked a room's membership, so it
// isn't asked again here. Only a line that comes too fast is answered with a refusal; the others
// are just logged.
void ChatService::Publish(void* p_client, const QString& p_user, const RoomFrame& p_frame)
{
    const QString name = p_frame.head.value("channel").toString();
    const auto found = _channels.find(name);
    if (found == _channels.end() || !found->second.listeners.contains(p_client))
        return LogRefusal(p_client, QString("Chat: %1 wrote to a channel it does not listen to").arg(p_user));
    QJsonParseError error;
    const QJsonDocument record = QJsonDocument::fromJson(p_frame.payload, &error);
    // The payload is passed on byte for byte, so what isn't a whole JSON object stops here. A line
    // of exactly 4096 bytes still passes.
    if (p_frame.payload.size() > kLargestLine || error.error != QJsonParseError::NoError || !record.isObject())
        return LogRefusal(p_client, QString("Chat: dropped a line from %1 that is not a JSON object").arg(p_user));
    if (IsWritingTooFast(p_client)) {
        LogRefusal(p_client, QString("Chat: %1 writes too fast").arg(p_user));
        return _rooms.SendTo(p_client, {{"t", "refused"}, {"channel", name}, {"reason", "spam"}});
    }
    // A ban may name the installation that a line says it comes from, as well as an account.
    if (_rooms.IsBanned(record["hardwareID"].toString()))
        return ServerCore::Log(QString("Chat: hid a line of %1 from a banned installation").arg(p_user));
    // The writer is among the listeners, so its own line comes back to it through Keep. That also
    // means that Open finds the channel in use and can't drop it.
    Keep(name, p_user, p_frame.payload);
    // A room and all its members are on this process; a public channel has listeners on every one.
    if (!_rooms.IsRoom(name))
        ShareLine(name, p_user, p_frame.payload);
}

// Serves lines written here and those heard from other processes. For the latter the channel may
// have no listener here, and the line is dropped if Open has no room for it. The 31st line pushes
// out the oldest.
void ChatService::Keep(const QString& p_channel, const QString& p_sender, const QByteArray& p_record)
{
    Channel* opened = Open(p_channel);
    if (!opened)
        return;
    Channel& channel = *opened;
    channel.history.push_back({p_sender, p_record});
    if (channel.history.size() > size_t(kHistory))
        channel.history.pop_front();
    ToChannel(
        p_channel,
        {{"t", "message"}, {"channel", p_channel}, {"sender", p_sender}, {"admin", _rooms.IsAdministrator(p_sender)}},
        p_record);
}

// Replaces the whole earlier list, keeping the first 200 names that are fit. The reply gives the
// state of each now; TellFriends reports the changes after that.
void ChatService::SetFriends(void* p_client, const QString& p_user, const QJsonObject& p_head)
{
    QStringList friends;
    for (const QJsonValue& name : p_head.value("names").toArray())
        if (name.isString() && IsChannelName(name.toString()) && friends.size() < 200)
            friends << name.toString();
    _friends[p_client] = friends;
    QJsonObject online;
    for (const QString& name : friends)
        online[name] = _online.contains(name) || IsOnlineElsewhere(name);
    _rooms.SendTo(p_client, {{"t", "friendsOnline"}, {"online", online}});
    Q_UNUSED(p_user)
}

void ChatService::TellFriends(const QString& p_user, bool p_isOnline)
{
    for (const auto& [client, friends] : _friends)
        if (friends.contains(p_user))
            _rooms.SendTo(client, {{"t", "friend"}, {"user", p_user}, {"online", p_isOnline}});
}

// Reaches the connections on this process only; other processes send to their own listeners once
// they hear the news.
void ChatService::ToChannel(const QString& p_channel, const QJsonObject& p_head, const QByteArray& p_payload)
{
    const auto found = _channels.find(p_channel);
    if (found == _channels.end())
        return;
    for (const auto& [client, user] : found->second.listeners)
        _rooms.SendTo(client, p_head, p_payload);
}
