/*
 * Runs the rooms made on this process: seating and removing members, choosing the host, checking
 * property changes and relaying calls between members. Create builds a room and lets Join seat its
 * maker; Leave, a kick and the seat timer all end in RemoveMember, which may close the room and
 * erase it from _rooms. A client's roomName and memberId mirror its seat's client pointer, so the
 * two sides are changed together. Calls are read by ReadPlainCall or CallHeadOf, then numbered,
 * stamped and sent on by Relay.
 */
#include "server/room_records.h"

#include <QtEndian>

#include <array>
#include <charconv>

using namespace RoomRecords;

namespace {
// The properties that the server itself answers for: the room's host as the lobby lists it, and the member marked
// to play first.
constexpr QLatin1StringView kHostKey{"Hst"};
constexpr QLatin1StringView kPlaysFirstKey{"PlrPlgFrst"};

// A kept seat is listed as well, with active false, so that a newcomer knows of members who may
// still come back.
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
    // Caps the number of keys; the total size is checked apart, by the callers.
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
// The limits are 16384 for a room and 2048 for a member, held against what SizeOf gives for the
// whole set and not for one change.
constexpr qsizetype kLargestMemberProperties = 2 << 10;

// The properties as they are after the change, or none when they would be more than a room or a member may have.
std::optional<QJsonObject> Changed(QJsonObject p_properties, const QJsonObject& p_change, qsizetype p_largest)
{
    // Works on a copy, so a change that is turned down leaves the caller's properties as they
    // were. Keys not named in the change stay: {a:1, b:2} changed by {b:3} gives {a:1, b:3}.
    for (auto it = p_change.begin(); it != p_change.end(); ++it)
        p_properties[it.key()] = it.value();
    if (SizeOf(p_properties) > p_largest)
        return std::nullopt;
    return p_properties;
}
} // namespace

bool RoomService::IsHostOnlyCall(const QString& p_name)
{
    return p_name == "RPC_KickPlayer" || p_name == "RPC_SendAll";
}

// Numbers must be whole and fit a signed 32-bit integer: 2.5 fails because its cast gives 2, and
// 2147483648 fails by one. Null and nested objects are refused.
bool RoomService::IsPropertyValue(const QJsonValue& p_value)
{
    switch (p_value.type()) {
    case QJsonValue::String: return p_value.toString().size() <= 1024;
    case QJsonValue::Bool: return true;
    case QJsonValue::Double: {
        const double number = p_value.toDouble();
        return number == double(qint64(number)) && number >= -2147483648.0 && number <= 2147483647.0;
    }
    case QJsonValue::Array: {
        const QJsonArray texts = p_value.toArray();
        // An empty array passes; one element that is not a string refuses the whole.
        return texts.size() <= 64 && std::ranges::all_of(texts, [](const QJsonValue& p_text) {
                   return p_text.isString() && p_text.toString().size() <= 256;
               });
    }
    default: return false;
    }
}

// Checks everything before anything is built, so a refusal leaves no trace. The room is then
// filled in and its maker seated through Join, by the same path as any other member.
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
    // A missing or non-numeric size reads as 0 and is held against the smallest room like any
    // other number.
    if (!IsPlainName(name, 64) || size < kSmallestRoom || size > kLargestRoom || !AreProperties(properties) ||
        !AreProperties(memberProperties) || SizeOf(properties) > kLargestRoomProperties ||
        SizeOf(memberProperties) > kLargestMemberProperties)
        return fail("bad room");
    // Names are unique across processes: the map answers for the rooms here, the table for those
    // elsewhere.
    if (_rooms.contains(name) || !AddressElsewhere(name).isEmpty())
        return fail("taken");
    auto room = std::make_unique<RealtimeRoom>();
    room->name = name;
    room->region = p_client.region.isEmpty() ? kDefaultRegion : p_client.region;
    room->size = size;
    // Both times start at the server's own limit, beyond which SetRoomFlags cannot raise them.
    room->memberTtl = room->emptyTtl = _core.Settings().seatSeconds;
    room->isOpen = p_frame.head.value("open").toBool(true);
    room->isVisible = p_frame.head.value("visible").toBool(true);
    room->properties = properties;
    // The lobby names the room's host as the account that made it, whatever the properties say.
    room->properties[kHostKey] = p_client.user;
    // Looks in the properties as the client sent them, so a key that names none of them is left
    // out of the lobby.
    for (const QJsonValue& key : p_frame.head.value("lobbyKeys").toArray())
        if (properties.contains(key.toString()))
            room->lobbyKeys.append(key.toString());
    // The reference stays good after the move below, which hands over the pointer and leaves the
    // room where it is.
    RealtimeRoom& created = *room;
    _chat.OpenRoomChannel(name);
    _rooms[name] = std::move(room);
    ServerCore::Log(QString("Rooms: %1 created %2 for %3").arg(p_client.user, name).arg(size));
    RoomFrame join{{{"t", "join"}, {"room", name}, {"memberProps", memberProperties}}, {}};
    Join(p_client, join);
    // Join can turn the maker away, and a room that nobody entered must not stay. It has no row to
    // take back, as Join announces a room after seating somebody.
    if (created.members.empty())
        _rooms.erase(name);
}

// Seats a client in one of three ways: it takes over from its own older connection, takes back a
// kept seat, or gets a new one. The order matters, since the first case turns a live seat into a
// kept one, which the search after it then finds.
void RoomService::Join(Client& p_client, const RoomFrame& p_frame)
{
    const QString name = p_frame.head.value("room").toString();
    const QJsonObject properties = p_frame.head.value("memberProps").toObject();
    auto fail = [&](const QString& p_reason) {
        Send(p_client, {{"t", "joinFailed"}, {"room", name}, {"reason", p_reason}});
    };
    if (!p_client.roomName.isEmpty())
        return fail("in a room");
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
            // The old client's fields are cleared here as RemoveMember would do, but the seat
            // stays and no timer is started, for it is filled again at once.
            Client& old = *seat->client;
            ServerCore::Log(QString("Rooms: %1 comes back to %2 on a new connection").arg(p_client.user, name));
            _chat.LeftRoom(&old, old.user, name);
            old.roomName.clear();
            old.memberId = 0;
            Send(old, {{"t", "left"}, {"id", seat->id}, {"inactive", false}});
            // Must be empty before PickHost runs, which would otherwise choose the old connection
            // again. If others are connected the host's part passes to one of them, and the
            // returning member does not get it back.
            seat->client = nullptr;
            SendToRoom(room, {{"t", "left"}, {"id", seat->id}, {"inactive", true}});
            if (room.hostId == seat->id)
                PickHost(room);
            break;
        }

    // A member who dropped out takes its kept seat back, closed room or not.
    Member* member = nullptr;
    // A returning member keeps its id and its properties; those sent with this join are checked
    // but not used.
    for (const auto& seat : room.members)
        if (!seat->client && seat->user == p_client.user)
            member = seat.get();
    const bool isReturning = member != nullptr;
    if (!member) {
        if (!room.isOpen)
            return fail("closed");
        // Kept seats count as taken: a room for 4 with 3 connected and 1 kept seat is full for a
        // stranger, while the seat's owner still gets in.
        if (int(room.members.size()) >= room.size)
            return fail("full");
        room.members.push_back(std::make_unique<Member>());
        member = room.members.back().get();
        member->id = room.nextId++;
        member->user = p_client.user;
        member->properties = properties;
        // Who plays first is the host's to mark: nobody comes in marked.
        if (member->properties.contains(kPlaysFirstKey))
            member->properties[kPlaysFirstKey] = false;
    }
    member->client = &p_client;
    // Stops the countdown that would give the seat up, and the next line the one that would close
    // the room.
    member->seat.reset();
    room.emptyTimer.reset();
    p_client.roomName = name;
    p_client.memberId = member->id;
    const bool wasInLobby = p_client.inLobby;
    // Cleared before the announcements below, so that the client gets no more lobby frames and is
    // no longer counted as outside a room.
    p_client.inLobby = false;
    // Covers a room without a host yet and one whose host is gone or disconnected. If members 1
    // and 2 both dropped while 1 was host, and 2 comes back first, 2 becomes host.
    if (room.hostId == 0 || !room.Find(room.hostId) || !room.Find(room.hostId)->client)
        room.hostId = member->id;

    // Built once the host is settled, as each entry says whether its member hosts.
    QJsonArray members;
    for (const auto& other : room.members)
        members.append(MemberEntry(*other, room.hostId));
    Send(p_client, {{"t", "joined"},
                    {"room", name},
                    {"you", member->id},
                    {"host", room.hostId},
                    {"members", members},
                    {"props", room.properties}});
    // The newcomer's own id is passed as the one to leave out: it has just had the full list.
    SendToRoom(room, {{"t", "entered"}, {"member", MemberEntry(*member, room.hostId)}, {"returning", isReturning}},
               member->id);
    ServerCore::Log(QString("Rooms: %1 %2 %3 as member %4")
                        .arg(p_client.user, isReturning ? "came back to" : "joined", name)
                        .arg(member->id));
    AnnounceRoom(room);
    if (wasInLobby)
        AnnounceOutside(p_client.region);
}

// Does nothing for a client that is in no room, so it can be called for one that may have left
// already.
void RoomService::Leave(Client& p_client, bool p_keepSeat)
{
    const auto found = _rooms.find(p_client.roomName);
    if (found == _rooms.end())
        return;
    // Read before the fields are cleared, since RemoveMember finds the seat by it.
    const int id = p_client.memberId;
    p_client.roomName.clear();
    p_client.memberId = 0;
    RemoveMember(*found->second, id, p_keepSeat);
}

// Either keeps the seat under a timer or erases it, then tells the room, settles the host, and
// sees whether the room should go on. The room may have been erased when this returns, so callers
// must not use p_room afterwards.
void RoomService::RemoveMember(RealtimeRoom& p_room, int p_id, bool p_keepSeat)
{
    Member* member = p_room.Find(p_id);
    if (!member)
        return;
    // A room whose host has gone keeps no seats.
    p_keepSeat = p_keepSeat && p_room.memberTtl > 0;
    // Null when the timer gives up a kept seat: its owner was taken out of the room and its chat
    // when it dropped.
    Client* const client = member->client;
    if (client) {
        _chat.LeftRoom(client, client->user, p_room.name);
        client->roomName.clear();
        client->memberId = 0;
    }
    member->client = nullptr;
    // One who is put out hears it too.
    if (client && !p_keepSeat)
        Send(*client, {{"t", "left"}, {"id", p_id}, {"inactive", false}});
    if (p_keepSeat) {
        member->seat = std::make_unique<QTimer>();
        member->seat->setSingleShot(true);
        // The timer holds the room's name and not a reference, because the room may be closed
        // before it fires; the name is then looked up and not found.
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
        // QTimer counts in milliseconds: a memberTtl of 60 starts it with 60000.
        member->seat->start(p_room.memberTtl * 1000);
    } else {
        // The member is destroyed here, so the pointer found at the top must not be used from this
        // line on.
        std::erase_if(p_room.members, [p_id](const auto& p_entry) { return p_entry->id == p_id; });
    }
    QJsonObject left{{"t", "left"}, {"id", p_id}, {"inactive", p_keepSeat}};
    // The others are told how long they may wait for it.
    if (p_keepSeat)
        left["seat"] = p_room.memberTtl;
    SendToRoom(p_room, left);
    // Runs after the seat has lost its client, so the one who leaves cannot be chosen again.
    if (p_room.hostId == p_id)
        PickHost(p_room);
    // For a room with no members left this takes its row away; CloseIfEmpty then tells the lobbies
    // that it is removed.
    AnnounceRoom(p_room);
    if (p_room.members.empty())
        return CloseIfEmpty(p_room);
    // A countdown already running is not restarted when another kept seat runs out. With emptyTtl
    // at 60, a seat given up after 20 seconds leaves the room 40 more, not 60.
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
        // Close destroys the room and would take the timer with it while its own signal is still
        // being handled; released first, it is deleted later by the event loop.
        room->second->emptyTimer.release()->deleteLater();
        Close(*room->second);
    });
    p_room.emptyTimer->start(p_room.emptyTtl * 1000);
}

// Takes the first connected member in order of entry, as seats are added at the end and erasing
// keeps their order: with 1 dropped and 2 and 5 connected, 2 hosts. With nobody connected hostId
// stays as it was, and Join puts it right when someone enters.
void RoomService::PickHost(RealtimeRoom& p_room)
{
    for (const auto& member : p_room.members)
        if (member->client) {
            p_room.hostId = member->id;
            ServerCore::Log(QString("Rooms: member %1 now hosts %2").arg(member->id).arg(p_room.name));
            SendToRoom(p_room, {{"t", "host"}, {"id", member->id}});
            return;
        }
}

// Called when no member is connected, so nobody in the room has to be told that the seats are
// gone.
void RoomService::Close(RealtimeRoom& p_room)
{
    ServerCore::Log(QString("Rooms: %1 gives up the seats it kept").arg(p_room.name));
    // Seat timers may be the caller: they go after it.
    for (const auto& member : p_room.members)
        if (member->seat)
            member->seat.release()->deleteLater();
    p_room.members.clear();
    CloseIfEmpty(p_room);
}

void RoomService::CloseIfEmpty(RealtimeRoom& p_room)
{
    if (!p_room.members.empty())
        return;
    // Announced while the room still exists, as its entry is built from it. The erase that follows
    // ends p_room, so nothing may touch it after this call.
    AnnounceRoom(p_room, true);
    ServerCore::Log(QString("Rooms: %1 is closed").arg(p_room.name));
    _rooms.erase(p_room.name);
}

// Member 0 in the frame, or none given, means the room itself, which its host alone may change.
// Any other number is a member's id. The room is sent just the changed keys, and it includes the
// sender.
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
    if (target == 0) {
        if (!isHost)
            return Refuse(p_client, "room properties from a member who does not host");
        if (properties.contains(kHostKey))
            return Refuse(p_client, "the room's host named by its properties");
        const std::optional<QJsonObject> changed = Changed(room.properties, properties, kLargestRoomProperties);
        if (!changed)
            return Refuse(p_client, "room properties beyond the largest");
        room.properties = *changed;
        SendToRoom(room, {{"t", "props"}, {"member", 0}, {"props", properties}});
        // Room properties may be among those that the lobby shows, so the entry is renewed; a
        // member's properties are not in it and need no announcement.
        AnnounceRoom(room);
        return;
    }
    Member* member = room.Find(target);
    if (!member)
        return Refuse(p_client, "properties of no member");
    // Each member sets its own, but for who plays first, which the host alone marks, its own mark too.
    const bool isMarkOnly = properties.size() == 1 && properties.value(kPlaysFirstKey).isBool();
    // Host 1 may send the mark alone for member 3. With a second key beside it, or from a member
    // who does not host, the same change is refused.
    if (target != p_client.memberId && !(isHost && isMarkOnly))
        return Refuse(p_client, "another member's properties");
    // Reached for a member's own properties too: without it, members could mark themselves.
    if (properties.contains(kPlaysFirstKey) && !isHost)
        return Refuse(p_client, "who plays first from a member who does not host");
    const std::optional<QJsonObject> changed = Changed(member->properties, properties, kLargestMemberProperties);
    if (!changed)
        return Refuse(p_client, "a member's properties beyond the largest");
    member->properties = *changed;
    SendToRoom(room, {{"t", "props"}, {"member", target}, {"props", properties}});
}

// A flag or time missing from the frame keeps its present value, so the host may send just what
// changes.
void RoomService::SetRoomFlags(Client& p_client, const RoomFrame& p_frame)
{
    const auto found = _rooms.find(p_client.roomName);
    if (found == _rooms.end() || found->second->hostId != p_client.memberId)
        return Refuse(p_client, "room flags from a member who does not host");
    RealtimeRoom& room = *found->second;
    const bool wasVisible = room.isVisible;
    room.isOpen = p_frame.head.value("open").toBool(room.isOpen);
    room.isVisible = p_frame.head.value("visible").toBool(room.isVisible);
    // Times to live count for what comes after: a seat kept already keeps its time.
    const auto seconds = [&](const char* p_key, int p_current) {
        const int value = p_frame.head.value(p_key).toInt(p_current);
        // With seatSeconds at 60, a wish for 300 becomes 60 and one for -1 becomes 0, which means
        // that nothing is kept.
        return std::clamp(value, 0, _core.Settings().seatSeconds);
    };
    room.emptyTtl = seconds("emptyTtl", room.emptyTtl);
    room.memberTtl = seconds("memberTtl", room.memberTtl);
    // Counts as removed just when the room turns from visible to hidden, which makes the lobbies
    // drop it. One that was hidden already is stored without a word to them.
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
    // Gathers the keys that were really there: unknown ones are passed over, and when none is left
    // nothing is sent.
    QJsonArray removed;
    for (const QJsonValue& key : p_frame.head.value("remove").toArray())
        if (key.isString() && member->properties.contains(key.toString())) {
            member->properties.remove(key.toString());
            removed.append(key);
        }
    if (!removed.isEmpty())
        SendToRoom(room, {{"t", "props"}, {"member", member->id}, {"props", QJsonObject()}, {"removed", removed}});
}

// An absent to reads as 0, a call for the whole room, and an absent upTo as -1, which Relay takes
// as not said.
RoomService::CallHead RoomService::CallHeadOf(const QJsonObject& p_head)
{
    return {p_head.value("name").toString(), p_head.value("to").toInt(), p_head.value("all").toBool(),
            p_head.value("upTo").toDouble(-1)};
}

// Reads a call's head straight from the frame's bytes, without building a JSON object. It takes
// just the flat, compact form, with no spaces and no escapes; an empty result means that it
// declines the frame, which may still be valid JSON.
std::optional<RoomService::CallHead> RoomService::ReadPlainCall(const QByteArray& p_bytes)
{
    if (p_bytes.size() < 4 || p_bytes.size() > RoomFrame::kLargestFrame)
        return std::nullopt;
    const quint32 headSize = qFromBigEndian<quint32>(p_bytes.constData());
    // The head must fit in what follows the four length bytes: in a frame of 50 bytes, 40 leaves a
    // payload of 6, while 47 is more than the 46 there are.
    if (headSize > RoomFrame::kLargestHead || headSize > quint32(p_bytes.size() - 4) ||
        p_bytes.size() - 4 - qsizetype(headSize) > RoomFrame::kLargestPayload)
        return std::nullopt;
    const char* at = p_bytes.constData() + 4;
    const char* const end = at + headSize;
    enum class Kind { Text, Number, True, False };
    // Key and text are views into p_bytes and last no longer than it does; the name is copied out
    // at the end.
    struct Entry {
        QByteArrayView key;
        Kind kind = Kind::Text;
        QByteArrayView text;
        qint64 number = 0;
    };
    std::array<Entry, 8> entries;
    size_t count = 0;
    const auto readText = [&](QByteArrayView& p_text) {
        if (at == end || *at != '"')
            return false;
        const char* const start = ++at;
        // Printable ASCII without a backslash means that each byte is one character and nothing
        // has to be unescaped, which is why fromLatin1 is enough for the name.
        for (; at != end && *at != '"'; ++at)
            if (const uchar byte = uchar(*at); byte < 0x20 || byte > 0x7e || byte == '\\')
                return false;
        if (at == end)
            return false;
        // The view stops short of the closing quote, and at moves past it.
        p_text = QByteArrayView(start, at++ - start);
        return true;
    };
    const auto readNumber = [&](qint64& p_number) {
        const bool isNegative = at != end && *at == '-';
        if (isNegative)
            ++at;
        const char* const digits = at;
        // Past fifteen digits the head is declined, and the number is no longer added up so that it cannot overflow.
        for (; at != end && *at >= '0' && *at <= '9'; ++at)
            if (at - digits < 15)
                p_number = p_number * 10 + (*at - '0');
        const qsizetype length = at - digits;
        if (isNegative)
            p_number = -p_number;
        // As in JSON, 0 is a number but 007 is not, and a lone minus has no digits. Of 1.5 just
        // the 1 is read, and the point then fails as neither comma nor closing brace.
        return length > 0 && length <= 15 && (length == 1 || *digits != '0');
    };
    const auto isWord = [&](QByteArrayView p_word) {
        if (end - at < p_word.size() || QByteArrayView(at, p_word.size()) != p_word)
            return false;
        // The position moves on a match alone, so a failed try leaves it for the next word or
        // number.
        at += p_word.size();
        return true;
    };
    if (at == end || *at++ != '{')
        return std::nullopt;
    if (at != end && *at == '}')
        ++at;
    else
        for (;;) {
            // A ninth entry is declined before it could be written past the array.
            if (count == entries.size())
                return std::nullopt;
            Entry& entry = entries[count++];
            if (!readText(entry.key) || at == end || *at++ != ':' || at == end)
                return std::nullopt;
            if (*at == '"') {
                if (!readText(entry.text))
                    return std::nullopt;
            } else if (isWord("true")) {
                entry.kind = Kind::True;
            } else if (isWord("false")) {
                entry.kind = Kind::False;
            } else {
                entry.kind = Kind::Number;
                if (!readNumber(entry.number))
                    return std::nullopt;
            }
            if (at == end)
                return std::nullopt;
            const char next = *at++;
            if (next == '}')
                break;
            if (next != ',')
                return std::nullopt;
        }
    if (at != end)
        return std::nullopt;
    const Entry* type = nullptr;
    CallHead call;
    for (size_t k = 0; k < count; ++k) {
        const Entry& entry = entries[k];
        // A repeated key is declined, so the meaning never hangs on which of the two would win.
        for (size_t other = 0; other < k; ++other)
            if (entries[other].key == entry.key)
                return std::nullopt;
        if (entry.key == "t")
            type = &entry;
        else if (entry.key == "name" && entry.kind == Kind::Text)
            call.name = QString::fromLatin1(entry.text);
        else if (entry.key == "to" && entry.kind == Kind::Number && entry.number == qint64(int(entry.number)))
            call.to = int(entry.number);
        else if (entry.key == "all")
            call.all = entry.kind == Kind::True;
        else if (entry.key == "upTo" && entry.kind == Kind::Number)
            call.upTo = double(entry.number);
    }
    if (!type || type->kind != Kind::Text || type->text != "call")
        return std::nullopt;
    return call;
}

// Gives the call its number, stamps it with the sender's id and delivers it to one member or to
// the room. The sender's id comes from the server's own record, not from the frame.
void RoomService::Relay(Client& p_client, const CallHead& p_call, const QByteArray& p_payload)
{
    const auto found = _rooms.find(p_client.roomName);
    if (found == _rooms.end())
        return Refuse(p_client, "a call from outside a room");
    RealtimeRoom& room = *found->second;
    const QString& name = p_call.name;
    if (!IsPlainName(name, 64))
        return Refuse(p_client, "a call without a name");
    if (IsHostOnlyCall(name) && room.hostId != p_client.memberId)
        return Refuse(p_client, name + " from a member who does not host");
    // The running number puts the call in the room's one order. A sender may say up to which number it had applied
    // the others' calls: a game that it hands over holds those, and none after them.
    const qint64 number = ++room.calls;
    std::optional<qint64> upTo;
    // The counter has already been raised for this call, so the highest number accepted is the one
    // before it: for call 42, 41 is kept, while 42 and the -1 of an absent value are dropped.
    if (const double said = p_call.upTo; said >= 0 && said < double(room.calls))
        upTo = qint64(said);
    const QByteArray stamped = StampedCall(name, p_client.memberId, number, upTo, p_payload);
    const int to = p_call.to;
    if (to != 0) {
        Member* member = room.Find(to);
        if (!member || !member->client)
            return Refuse(p_client, "a call to no member");
        // Delivered before the removal below, which empties the member's client: a kicked member
        // still gets the call that puts it out.
        Deliver(*member->client, stamped);
        // A kicked member is out at once: what it sends after this is dropped.
        if (name == "RPC_KickPlayer" && to != p_client.memberId) {
            ServerCore::Log(QString("Rooms: member %1 is kicked from %2").arg(to).arg(room.name));
            RemoveMember(room, to, false);
        }
        return;
    }
    // With all set, 0 stands where the sender's id would be left out, so the sender gets its own
    // call back in the room's order.
    DeliverToRoom(room, stamped, p_call.all ? 0 : p_client.memberId);
}

QByteArray RoomService::StampedCall(const QString& p_name, int p_from, qint64 p_number, std::optional<qint64> p_upTo,
                                    const QByteArray& p_payload)
{
    // The head is written out in the order and the form of the JSON encoding, keys sorted, which is what a call costs
    // most to relay when it is built as an object first. A name that JSON would escape takes the long way.
    const bool isWord = std::ranges::all_of(p_name, [](QChar p_char) {
        return p_char.isDigit() || (p_char >= 'A' && p_char <= 'Z') || (p_char >= 'a' && p_char <= 'z') ||
               p_char == '_';
    });
    if (!isWord) {
        QJsonObject head{{"t", "call"}, {"name", p_name}, {"from", p_from}, {"n", p_number}};
        if (p_upTo)
            head["upTo"] = *p_upTo;
        return RoomFrame{head, p_payload}.Encode();
    }
    // The frame is written in one piece: the head's length, the head, the payload.
    QByteArray bytes;
    // The 96 covers the fixed text of the head, 43 bytes, and its three numbers at their longest,
    // 11, 20 and 20: 94 in all. The frame is thus built without growing the buffer.
    bytes.reserve(4 + 96 + p_name.size() + p_payload.size());
    // Room for the length, which is filled in once the head is complete.
    bytes.resize(4);
    char digits[24];
    const auto number = [&](qint64 p_value) {
        const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, p_value);
        bytes.append(digits, written.ptr - digits);
    };
    bytes.append("{\"from\":");
    number(p_from);
    bytes.append(",\"n\":");
    number(p_number);
    bytes.append(",\"name\":\"");
    for (const QChar character : p_name)
        bytes.append(char(character.unicode()));
    bytes.append("\",\"t\":\"call\"");
    if (p_upTo) {
        bytes.append(",\"upTo\":");
        number(*p_upTo);
    }
    bytes.append('}');
    // Written before the payload is added, so the size less four is the head alone. For name
    // RPC_X, sender 3, number 42 and no upTo, that is 43.
    qToBigEndian(quint32(bytes.size() - 4), bytes.data());
    bytes.append(p_payload);
    return bytes;
}

void RoomService::LoadScene(Client& p_client)
{
    const auto found = _rooms.find(p_client.roomName);
    if (found == _rooms.end() || found->second->hostId != p_client.memberId)
        return Refuse(p_client, "a scene load from a member who does not host");
    // The host is left out, as it sent the load itself.
    SendToRoom(*found->second, {{"t", "load"}, {"from", p_client.memberId}}, p_client.memberId);
}

// The pointer is just compared, not followed. A member whose seat is kept has no client there and
// so does not count as present.
bool RoomService::IsMember(void* p_client, const QString& p_room) const
{
    const auto found = _rooms.find(p_room);
    return found != _rooms.end() && std::ranges::any_of(found->second->members, [p_client](const auto& p_member) {
               return p_member->client == p_client;
           });
}
