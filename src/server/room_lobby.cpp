/*
 * Keeps each region's lobby current, for the clients here and for the other processes on the same
 * database. Rooms made here live in _rooms and are mirrored as rows in the rooms table, where a
 * newcomer's list finds the rooms of other processes. AnnounceRoom and AnnounceOutside carry a
 * change both to the clients here and to the other processes, where HearOtherLobby takes it in.
 * Beat records that this process lives and sweeps what silent ones left behind.
 */
#include "server/room_records.h"

using namespace RoomRecords;

namespace {
// The lobby goes to a newcomer in frames of about this many bytes of entries.
constexpr qsizetype kLobbyFrameEntries = 32 << 10;
} // namespace

void RoomService::EnterLobby(Client& p_client, const RoomFrame& p_frame)
{
    const QString region = p_frame.head.value("region").toString(kDefaultRegion);
    if (!IsPlainName(region, 16))
        return Refuse(p_client, "bad region");
    // Empty unless the client was already in a lobby, so that a mere leftover region is not
    // announced below as one it has just left.
    const QString previous = p_client.inLobby ? p_client.region : QString();
    p_client.region = region;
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
        // An entry larger than the limit still goes out, alone in its frame. With 20000 gathered
        // and 15000 to add, 35000 exceeds 32768: the first frame leaves with 20000 and the next
        // begins with 15000.
        if (!entries.isEmpty() && size + entrySize > kLobbyFrameEntries)
            send();
        entries.append(p_entry);
        size += entrySize;
    };
    // Rooms made here come from memory and the rest from the table, whose query leaves out this
    // process's own rows so that no room is listed from both.
    for (const auto& [name, room] : _rooms)
        if (room->region == region && room->isVisible)
            add(LobbyEntry(*room, false));
    Guarded("reading the lobby", [&] {
        QSqlQuery& others = _core.Db().Run("SELECT entry FROM rooms WHERE region = ? AND address <> ? ORDER BY name",
                                           {region, _ownAddress});
        // Text that is no JSON object parses to an empty one, whose visible reads as false: such a
        // row is passed over like a hidden room.
        while (others.next())
            if (const QJsonObject entry = QJsonDocument::fromJson(others.value(0).toByteArray()).object();
                entry.value("visible").toBool())
                add(entry);
    });
    // Sent even with no entries left, so that a newcomer to an empty region still gets the lobby
    // and its count.
    send();
    if (!previous.isEmpty() && previous != region)
        AnnounceOutside(previous);
    AnnounceOutside(region);
}

// Shows just those properties that the room's maker named as lobby keys. The count is of connected
// members, without the kept seats.
QJsonObject RoomService::LobbyEntry(const RealtimeRoom& p_room, bool p_removed) const
{
    QJsonObject visible;
    for (const QString& key : p_room.lobbyKeys)
        visible[key] = p_room.properties.value(key);
    return {{"name", p_room.name},   {"count", p_room.ActiveCount()}, {"size", p_room.size},
            {"open", p_room.isOpen}, {"visible", p_room.isVisible},   {"removed", p_removed},
            {"props", visible}};
}

// A hidden room is stored all the same, since AddressElsewhere finds rooms by their rows. Its
// removal is announced too, or a room that has just been hidden would stay in the clients' lists.
void RoomService::AnnounceRoom(const RealtimeRoom& p_room, bool p_removed)
{
    StoreEntry(p_room, p_removed);
    if (!p_room.isVisible && !p_removed)
        return;
    ToLobby(p_room.region, QJsonArray{LobbyEntry(p_room, p_removed)});
}

// With no entries the frame brings just the new count of clients outside rooms.
void RoomService::ToLobby(const QString& p_region, const QJsonArray& p_entries)
{
    const QJsonObject head{
        {"t", "lobby"}, {"region", p_region}, {"rooms", p_entries}, {"outside", CountOutside(p_region)}};
    for (const auto& client : _clients)
        if (client->inLobby && client->region == p_region)
            Send(*client, head);
}

// A room without members loses its row; any other has its row written anew, whole.
void RoomService::StoreEntry(const RealtimeRoom& p_room, bool p_removed)
{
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
        // The stored entry has removed as false, while the one sent on carries the real flag: a
        // room that is merely hidden keeps a valid row.
        if (p_room.isVisible || p_removed)
            ToOtherProcesses({{"kind", "room"}, {"region", p_room.region}, {"entry", entry}});
    });
}

void RoomService::ToOtherProcesses(QJsonObject p_news)
{
    if (!_core.Db().IsPostgres())
        return;
    // The sender's address lets HearOtherLobby drop a process's own news when it comes back to it.
    p_news["process"] = _ownAddress;
    Guarded("telling the other processes", [&] {
        _core.Db().Notify(kLobbyBetweenProcesses,
                          QString::fromUtf8(QJsonDocument(p_news).toJson(QJsonDocument::Compact)));
    });
}

// Room entries are passed straight on to the clients and not kept, as newcomers read them from the
// table. Just the counts are remembered, by process and region.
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
        _outsideElsewhere[process][region] = std::max(0, change.value("count").toInt());
        ToLobby(region, {});
    } else if (kind == "gone" && !change.value("address").toString().isEmpty()) {
        ForgetProcess(change.value("address").toString());
    } else if (kind == "revoked" && !change.value("user").toString().isEmpty()) {
        SignOut(change.value("user").toString(), change.value("deleted").toBool());
    } else if (kind == "roll") {
        // What it said in an earlier run holds no more.
        ForgetProcess(process);
        // The answer is made of counts and not of another roll, which would set two processes
        // asking each other without end. The set gives one count for each region.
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

// Shares the count of this process alone. With 3 here and 5 elsewhere it sends 3; sending the
// total of 8 would make the others count their own clients again.
void RoomService::ShareOutside(const QString& p_region)
{
    ToOtherProcesses({{"kind", "outside"}, {"region", p_region}, {"count", CountHere(p_region)}});
}

namespace {
// Both the writing and the comparing of heard_at use the database's clock, so differing clocks on
// the processes' machines do not matter.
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

void RoomService::TellAgain()
{
    // What the processes told one another while the database was gone is lost: this one says again all that it
    // said, as one that starts, and the others answer in kind. They too went without the database and have not said
    // since that they live: none is taken for dead until each has had its time to say it.
    _sinceReconnect.start();
    // Rows of rooms that closed while the database was away go with the rest; the loop over _rooms
    // below writes back those that still exist.
    Guarded("keeping the lobby again",
            [&] { _core.Db().Change("DELETE FROM rooms WHERE address = ?", {_ownAddress}); });
    // Must go before the counts: a process that hears it forgets all it knew of this one, counts
    // included.
    ToOtherProcesses({{"kind", "roll"}});
    std::set<QString> regions;
    for (const auto& client : _clients)
        if (client->inLobby)
            regions.insert(client->region);
    for (const QString& region : regions)
        ShareOutside(region);
    for (const auto& [name, room] : _rooms)
        StoreEntry(*room, false);
    _chat.TellAgain();
    Beat();
}

void RoomService::SweepDeadProcesses()
{
    struct Entry {
        QString name, region, address;
    };
    std::vector<Entry> gone;
    QStringList dead;
    // With idleSeconds at 30, a process counts as dead after 60 seconds of silence, and for 60000
    // ms after a reconnect nothing is swept.
    const int longest = 2 * _core.Settings().idleSeconds;
    if (_sinceReconnect.isValid() && _sinceReconnect.elapsed() < qint64(longest) * 1000)
        return;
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
        // The address is matched too, so a room of the same name that another process has since
        // taken over keeps its row.
        for (const Entry& entry : gone)
            _core.Db().Change("DELETE FROM rooms WHERE name = ? AND address = ?", {entry.name, entry.address});
        for (const QString& address : dead)
            _core.Db().Change("DELETE FROM room_processes WHERE address = ?", {address});
    });
    for (const Entry& entry : gone) {
        ServerCore::Log(QString("Rooms: %1 went with its process %2").arg(entry.name, entry.address));
        // The name and the removed flag are enough here, as the room's other data went with its
        // process.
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
    // The regions are copied first because the erase ends the map they come from, and the erase
    // precedes ToLobby so that the new totals leave this process out.
    std::set<QString> regions;
    for (const auto& [region, count] : found->second)
        regions.insert(region);
    _outsideElsewhere.erase(found);
    for (const QString& region : regions)
        ToLobby(region, {});
}

// An empty result means that no other process holds the room: Create then takes the name as free,
// and Join answers that there is no room.
QString RoomService::AddressElsewhere(const QString& p_room)
{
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

// The total that clients see: those in the region's lobby here, plus the last count heard from
// each other process.
int RoomService::CountOutside(const QString& p_region) const
{
    int count = CountHere(p_region);
    for (const auto& [process, regions] : _outsideElsewhere)
        if (const auto found = regions.find(p_region); found != regions.end())
            count += found->second;
    return count;
}

// Call it after the client's inLobby or region has changed, since both counts are taken afresh
// from the clients.
void RoomService::AnnounceOutside(const QString& p_region)
{
    ToLobby(p_region, {});
    ShareOutside(p_region);
}
