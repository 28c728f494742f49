/*
 * Shows the rooms of the realtime lobby and lets the player join one or open one for the map
 * chosen in the host panel. The shared RoomConnection does the network work and answers through
 * signals that OnCreate ties to this panel. Joining and creating both raise _isJoining, which
 * holds off a second request until an answer or a dropped connection lowers it. A seat remembered
 * by KeptSeat is offered as a row of its own and forgotten once its room refuses it.
 */
#include "online/lobby.h"

#include "online/kept_seat.h"

#include "engine/random.h"
#include "localisation/localization_manager.h"
#include "model/desktop.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "online/chat_box.h"
#include "online/host_panel.h"
#include "online/kept_seat.h"
#include "online/multiplayer_menu.h"
#include "online/realtime.h"
#include "online/room_connection.h"
#include "online/room_words.h"

#include <QJsonArray>

namespace {
constexpr int kLargestRoomNumber = 99998;

// The rules a room shows in its row's tooltip, in this order, with the separator before each value.
struct RuleLine {
    const char* labelKey;
    QLatin1StringView property;
    const char* separator;
};
// The order here is the order of the tooltip's lines. The separator carries any sign that belongs
// before the value, so a winter damage of 2 reads ": x2".
constexpr RuleLine kRuleLines[] = {
    {"tggl-fog of war", RoomWords::kFogOfWar, ": "},
    {"tggl-zone of control", RoomWords::kZoneOfControl, ": "},
    {"tggl-upkeep", RoomWords::kUpkeep, ": "},
    {"tggl-policies", RoomWords::kPolicies, ": "},
    {"tggl-manpower", RoomWords::kManpower, ": "},
    {"tggl-units production time", RoomWords::kProductionTakesTime, ": "},
    {"tggl-research", RoomWords::kResearch, ": "},
    {"tggl-unlimited supplies", RoomWords::kInfiniteAmmoAndFuel, ": "},
    {"tggl-morale", RoomWords::kMorale, ": "},
    {"tggl-partisans", RoomWords::kPartisans, ": "},
    {"txt-winter damage modifier", RoomWords::kWinterDamage, ": x"},
    {"txt-AI difficulty", RoomWords::kDifficulty, ": "},
    {"tggl-one more tile planes", RoomWords::kPlanesOneMoreMove, ": "},
    {"tggl-overrun", RoomWords::kOverrun, ": "},
};

// A property that the room did not send is neither bool nor number and comes out as an empty text,
// which leaves its label with nothing after the separator.
QString ValueText(const QJsonValue& p_value)
{
    if (p_value.isBool())
        return p_value.toBool() ? "True" : "False";
    if (p_value.isDouble())
        return QString::number(p_value.toInt());
    return p_value.toString();
}

void Toast(const QString& p_text)
{
    emit ModelEvents::Get().ToastRequested(p_text);
}

// A number that tells two rooms of one host apart; no game depends on it, so it takes nothing from the game's dice.
int DrawRoomNumber()
{
    // Three bytes make a number of 24 bits, and the remainder brings it into 0 to 99998: the bytes
    // 1, 134 and 159 make 99999, which becomes 0. The bytes are widened before the shift so that
    // the work is done unsigned.
    const uint32_t drawn = uint32_t(Dice::NextByte()) << 16 | uint32_t(Dice::NextByte()) << 8 | Dice::NextByte();
    return int(drawn % uint32_t(kLargestRoomNumber + 1));
}
} // namespace

void LobbyPanel::OnCreate()
{
    instance = this;
    RoomConnection& connection = Realtime::Connection();
    // Changes that come while the panel is hidden are not drawn; OnShow rebuilds the list from the
    // connection's current lobby.
    connect(&connection, &RoomConnection::LobbyChanged, this, [this] {
        if (IsShown())
            RefreshRoomsSlots();
    });
    connect(&connection, &RoomConnection::JoinFailed, this, &LobbyPanel::OnJoinFailed);
    connect(&connection, &RoomConnection::Joined, this, [this] { _isJoining = false; });
    // A join whose answer a dropped connection took with it is over: the player may ask again.
    connect(&connection, &Room::Disconnected, this, [this](const QString&, bool p_wasRequested) {
        if (!p_wasRequested)
            _isJoining = false;
    });
    // In the menu a connection that gave up is tried afresh at once, for as long as the player looks at the lobby.
    connect(&connection, &Room::GaveUpReconnecting, this, [this] {
        if (IsShown())
            Realtime::Connection().ReconnectAndRejoin();
    });
    // A stored region that is not in the list gives -1, which falls back to the first region.
    region = std::max(0, int(kRegions.indexOf(PlayerSettings::GetInstance().DefaultServerRegion)));
}

void LobbyPanel::OnShow()
{
    // A connection that gave up while the panel was hidden got no new try from the signal, so it
    // gets one here.
    if (Realtime::Connection().HasGivenUp())
        Realtime::Connection().ReconnectAndRejoin();
    ShowPlayerCount();
    RefreshRoomsSlots();
    _counter = CR_RefreshPlayerCount();
}

void LobbyPanel::OnHide()
{
    _counter.Stop();
}

// The loop has no end of its own: it runs until OnHide stops it through _counter. It waits before
// the first refresh because OnShow has just drawn the count.
Routine LobbyPanel::CR_RefreshPlayerCount()
{
    for (;;) {
        co_await Seconds{1};
        ShowPlayerCount();
    }
}

void LobbyPanel::ShowPlayerCount()
{
    const RoomConnection& connection = Realtime::Connection();
    isReachable = connection.IsConnected();
    playerCount = connection.IsConnected() ? LocalizationManager::Translate("txt-players in lobby") +
                                                 QString::number(connection.UsersOutsideRooms())
                                           : LocalizationManager::Translate("error-cannot reach server");
}

void LobbyPanel::RefreshRoomsSlots()
{
    // Inside a room the list stays as it was last drawn.
    const RoomConnection& connection = Realtime::Connection();
    if (connection.IsJoined())
        return;
    std::vector<RoomRow> rows;
    // The battle that this device played before it was closed, whose room nobody else can see any more.
    const PlayerSettings& settings = PlayerSettings::GetInstance();
    // The kept seat goes first, and only when the lobby does not list its room, which would
    // otherwise appear twice. It is marked open, so it is also counted among the hosted games.
    if (const std::optional<KeptSeat::Seat> seat = KeptSeat::Recall(settings.Username, settings.TurnServer);
        seat && !connection.Lobby().contains(seat->room))
        rows.push_back({.name = seat->room,
                        .host = seat->host,
                        .mapName = seat->mapName,
                        .playerCount = LocalizationManager::Translate("txt-back to your game"),
                        .rules = QString(),
                        .isOpen = true});
    for (const auto& [name, entry] : connection.Lobby()) {
        rows.push_back({.name = name,
                        .host = entry.properties.value(RoomWords::kHost).toString(),
                        .mapName = entry.properties.value(RoomWords::kMapName).toString(),
                        .playerCount = QString("%1 / %2").arg(entry.count).arg(entry.size),
                        .rules = RulesText(entry.properties),
                        .isOpen = entry.isOpen});
    }
    // Counted before the move, which takes the rows away.
    hostedGames = int(std::ranges::count(rows, true, &RoomRow::isOpen));
    rooms = std::move(rows);
    ShowPlayerCount();
}

void LobbyPanel::JoinRoom(int p_row)
{
    if (rooms.Has(p_row))
        JoinRoom(rooms[p_row].name);
}

void LobbyPanel::JoinRoom(const QString& p_roomName)
{
    PlayClick();
    StaticClass::HideToolTip();
    RoomConnection& connection = Realtime::Connection();
    // A repeated click is dropped without a message, since the first request is still waiting for
    // its answer or the player already has a room.
    if (_isJoining || connection.IsJoined())
        return;
    if (p_roomName.isEmpty()) {
        qInfo("The room you want to join is either null or empty.");
        return;
    }
    if (!connection.IsConnected())
        return Toast(LocalizationManager::Translate("error-room service connexion"));
    _isJoining = true;
    // JoinFailed brings a reason but no room name, so the name is kept here, before the request
    // goes out, for OnJoinFailed to compare with the kept seat.
    _joining = p_roomName;
    connection.JoinRoom(p_roomName, RoomWords::JoiningProperties());
}

void LobbyPanel::OnJoinFailed(const QString& p_reason)
{
    _isJoining = false;
    // The room has given the seat up, or is gone: it is offered no more.
    const PlayerSettings& settings = PlayerSettings::GetInstance();
    // The exchange empties the remembered name as it compares it. An emptied name cannot match
    // later, because a record without a room is not recalled.
    if (const std::optional<KeptSeat::Seat> seat = KeptSeat::Recall(settings.Username, settings.TurnServer);
        seat && seat->room == std::exchange(_joining, QString())) {
        // The record has to go before the refresh, which asks KeptSeat again and would put the row
        // back.
        KeptSeat::Forget();
        RefreshRoomsSlots();
    }
    // The server names the reason in a word of its own; the player reads it in the game's language.
    qInfo("The room could not be joined: %s", qPrintable(p_reason));
    Toast(LocalizationManager::Translate("error-room refused"));
}

// An index outside the list changes nothing. While the player is connected and in a room neither
// branch below runs: the new region is stored, and the room is left undisturbed.
void LobbyPanel::ConnectToRegion(int p_index)
{
    if (p_index < 0 || p_index >= kRegions.size())
        return;
    region = p_index;
    PlayerSettings::GetInstance().DefaultServerRegion = kRegions[p_index];
    RoomConnection& connection = Realtime::Connection();
    // The lobby of the new region comes over the same connection: its rooms, and its count of players.
    if (connection.IsConnected() && !connection.IsJoined())
        connection.EnterLobby(kRegions[p_index]);
    else if (!connection.IsConnected())
        Realtime::ConnectToMultiplayer();
    if (MultiplayerChat::instance && MultiplayerChat::instance->IsShown())
        MultiplayerChat::instance->ConnectChat();
}

void LobbyPanel::CreateRoom()
{
    const PlayerSettings& settings = PlayerSettings::GetInstance();
    const GameData& game = GameData::GetInstance();
    // The name comes first because the room is named after it and shown under it as host.
    if (settings.Username.trimmed().isEmpty())
        return Toast(LocalizationManager::Translate("error-invalid username"));
    RoomConnection& connection = Realtime::Connection();
    if (!game.map || !HostPanel::instance || !HostPanel::instance->isMapLoaded || connection.IsJoined() || _isJoining)
        return;
    if (!connection.IsConnected())
        return Toast(LocalizationManager::Translate("error-room service connexion"));
    // Lowering this makes a second click return at the check above. It also makes
    // HostPanel::SideAt give null, so the sides can no longer be changed from that panel once the
    // room has been described from them.
    HostPanel::instance->isMapLoaded = false;
    if (MultiplayerMenu::instance)
        MultiplayerMenu::instance->SetFilter(RoomWords::kRealtimeTab);
    // Creating shares the flag with joining, so no room can be joined while this one is being
    // made.
    _isJoining = true;
    // The user "Ann" with a draw of 4711 asks for the room "Ann4711"; the cut keeps a long name
    // within the limit.
    const QString name = (settings.Username + QString::number(DrawRoomNumber())).left(kLargestRoomName);
    connection.CreateRoom(name, RoomSize(game), RoomProperties(game, settings), LobbyKeys(),
                          RoomWords::JoiningProperties());
    StaticClass::HideToolTip();
}

// One place for each side, kept between the smallest and the largest room whatever the map holds.
int LobbyPanel::RoomSize(const GameData& p_game)
{
    return std::clamp(int(p_game.listOfPlayers.size()), RoomWords::kSmallestRoom, RoomWords::kLargestRoom);
}

// The game must have a map, which CreateRoom checks first. The rules are read from the host's
// settings and not from the loaded game, while the map name and sides come from the game.
QJsonObject LobbyPanel::RoomProperties(const GameData& p_game, const PlayerSettings& p_settings)
{
    const Map& map = *p_game.map;
    // The two arrays run in step: the same index in both is the same side.
    QJsonArray countries, players;
    for (const auto& player : p_game.listOfPlayers) {
        countries.append(player->Country);
        players.append(player->Name);
    }
    using namespace RoomWords;
    // The map name also carries size and turn, as in "Ardennes, 40x30, Turn 3", so the lobby row
    // needs no further fields for them.
    return {{kHost, p_settings.Username},
            {kMapName,
             QString("%1, %2x%3, Turn %4").arg(map.ScenarioName).arg(map.SizeX).arg(map.SizeY).arg(map.turnCount)},
            {kCountries, countries},
            {kPlayers, players},
            {kFogOfWar, p_settings.IsFogOfWar},
            {kWeather, p_settings.IsWeather},
            {kResearch, p_settings.TechTree},
            {kProductionTakesTime, p_settings.ProductionTakesTime},
            {kDifficulty, p_settings.DifficultyLevel},
            {kPartisans, p_settings.Partisans},
            {kMorale, p_settings.IsMorale},
            {kWinterDamage, p_settings.WinterDamageValue},
            {kInfiniteAmmoAndFuel, p_settings.IsInfiniteAmmoAndFuel},
            {kPlanesOneMoreMove, p_settings.OneMoreTilePlanes},
            {kOverrun, p_settings.Overrun},
            {kPolicies, p_settings.Policies},
            {kManpower, p_settings.Manpower},
            {kZoneOfControl, p_settings.ZoneOfControl},
            {kUpkeep, p_settings.Upkeep}};
}

QStringList LobbyPanel::LobbyKeys()
{
    using namespace RoomWords;
    // Holds the host and map name that the rows read and the key of every line in kRuleLines; a
    // rule added to that table needs its key here too. The countries and players are room
    // properties but are not in this list.
    QStringList keys;
    for (QLatin1StringView key :
         {kHost, kMapName, kFogOfWar, kWeather, kResearch, kProductionTakesTime, kDifficulty, kPartisans, kWinterDamage,
          kMorale, kInfiniteAmmoAndFuel, kPlanesOneMoreMove, kOverrun, kPolicies, kManpower, kZoneOfControl, kUpkeep})
        keys << key;
    return keys;
}

QString LobbyPanel::RulesText(const QJsonObject& p_properties)
{
    QStringList lines;
    for (const RuleLine& line : kRuleLines)
        lines << LocalizationManager::Translate(line.labelKey) + line.separator +
                     ValueText(p_properties.value(line.property));
    return lines.join('\n');
}
