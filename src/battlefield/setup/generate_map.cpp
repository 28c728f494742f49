/*
 * Prepares a map for play: first the rules and the players, then the hexes, and the counters last.
 * GenerateMap sets this order, and each stage uses what the ones before it have filled in.
 * MenuState tells a new game from a loaded one and from a host's running game, which decides how
 * much is set to its starting values and how much is kept as it came.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "battlefield/setup/sides.h"
#include "content/unit_instancing.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/terrain_setup.h"

#include <QFileInfo>

namespace {

// Held for so long that its capture pays at once.
constexpr uint8_t kHeldForEver = 255;

// Older maps had tiles of their own for what is now the desert season of the usual ones.
constexpr std::pair<const char*, const char*> kOldDesertNames[] = {
    {"Desert1", "Plain"},         {"DesertHill", "Hill"},          {"DesertVillage", "Village"},
    {"DesertAirport", "Airport"}, {"Desert forest", "ThinForest"},
};

void CreateMissingCollections(GameData& p_game)
{
    Map& map = *p_game.map;
    p_game.messages.Create();
    map.listOfVPThatNeedsToBeHeld.Create();
    map.listOfUnitsThatNeedToBeKilled.Create();
    map.Notifications.Create();
    map.Events.Create();
    // A table that came with the map is kept.
    if (map.WeatherChanceTable.IsNull())
        map.GenerateDefaultWeatherTable();
}

void TakeFreeSeat(Map& p_map)
{
    const QString& account = PlayerSettings::GetInstance().Username;
    // The first player's own account is ruled out, so that opening the game again does not give
    // one account both seats.
    if (p_map.IsOnlineGame && p_map.Player2.isEmpty() && p_map.Player1 != account)
        p_map.Player2 = account;
}

bool IsPlayedOnline(const Map& p_map)
{
    return p_map.IsOnlineGame || StaticClass::IsRealtimeMultiplayer();
}

void AdoptRules(const GameData& p_game)
{
    // The backup must come before the game's rules are applied, or it would hold those instead of
    // the player's settings. Outside locked saves and online games the player's own settings stay
    // in force.
    MenuState::gameSettingsBackup.Backup();
    if (p_game.gameSettings.saveLocked || IsPlayedOnline(*p_game.map))
        PlayerSettings::ApplyGameSettings(p_game.gameSettings);
}

void BeginNewGame(Map& p_map)
{
    // Only for a new game. In a loaded one this would let events that are used up happen again.
    for (const auto& event : p_map.Events)
        event->ExecutionsLeft = event->MaxExecutions;
    // Only the last extension is dropped: "maps/North.v2.map" gives "North.v2".
    if (!IsPlayedOnline(p_map) && !MenuState::selectedMap.isEmpty())
        p_map.FileName = QFileInfo(MenuState::selectedMap).completeBaseName();
}

void RegisterVictoryPoint(TileGO& p_hex)
{
    Tile& tile = *p_hex.tile;
    if (!MenuState::isLoadedGame)
        tile.NumberOfTurnsSinceVPGotCaptured = kHeldForEver;
    p_hex.SetVPFlag();
    MapGO::listOfAllVps.push_back(&p_hex);
    // A victory point without an original country takes that of its present owner, and so does not
    // count as occupied when its income is worked out.
    if (tile.OriginalCountryOwner.isEmpty() && tile.ownerPlayer)
        tile.OriginalCountryOwner = tile.ownerPlayer->Country;
    MapGO::numberOfMajorVP += tile.PrimaryObjective;
}

void RenameOldDesertTile(Tile& p_tile)
{
    // "DesertHill" becomes "Hill". No new name is also an old one, so going on after a match
    // changes nothing more.
    for (const auto& [old, current] : kOldDesertNames) {
        if (p_tile.Name == QLatin1StringView(old))
            p_tile.Name = current;
    }
}

void BuildHex(TileGO& o_hex, Tile& p_tile)
{
    o_hex.tile = &p_tile;
    o_hex.position = HexCentre({p_tile.PosX, p_tile.PosY});
    p_tile.tileGO = &o_hex;
    // What was worked out for an earlier board is cleared here, since the area numbers would not
    // fit this one.
    p_tile.isValidHarbourForAI = false;
    p_tile.landAreaIndex = p_tile.seaAreaIndex = p_tile.riverAreaIndex = std::nullopt;
    StaticClass::SetAutoCoasts(p_tile);

    if (p_tile.IsVictoryPoint)
        RegisterVictoryPoint(o_hex);
    if (p_tile.Bridge)
        MapGO::listOfAllBridgesOnTheMap.push_back(&o_hex);
    // Only at the start of a new game; later the names are left as they are.
    if (p_tile.enumSeason == TileSeason::DESERT && !MenuState::isLoadedGame && CurrentMap().turnCount <= 1)
        RenameOldDesertTile(p_tile);
}

// A unit that no side lists has no place on the board.
void StandDown(Unit& p_unit)
{
    p_unit.OwnerPlayer = GameData::GetInstance().FindPlayerByName(p_unit.OwnerName);
    if (!p_unit.OwnerPlayer)
        return;
    // With an owner the unit waits in reserve. Without one it is left alone, and in both cases the
    // hex's slot has already been emptied.
    p_unit.IsReserve = true;
    p_unit.SetRedeploymentTime();
}

bool StartsAsleep(const Unit& p_unit, const Tile& p_tile)
{
    const bool isFirstTurn = !MenuState::isLoadedGame && CurrentMap().turnCount == 1;
    const bool isGarrison = p_tile.IsVictoryPoint || p_tile.enumType == TileTypes::TRENCH;
    // A unit that cannot move sleeps whenever this is asked. One with 4 movement points in a
    // trench sleeps only on the first turn of a new game, and a plane never does.
    return !p_unit.IsPlane() && (p_unit.MaxMP == 0 || (isFirstTurn && isGarrison));
}

bool NeedsTransport(const Unit& p_unit, const Tile& p_tile)
{
    // A bridge or ice carries land units over the sea, so they need no boat there.
    return p_tile.enumType == TileTypes::SEA && !p_tile.Bridge && !p_tile.isFrozen && !p_unit.IsBoat() &&
           !p_unit.IsPlane();
}

void RespawnPlayerUnits(TileGO& p_hex, const std::shared_ptr<Unit>& p_unit, const UnitKindIndex& p_kinds)
{
    if (!p_unit || p_unit->IsDead)
        return;
    if (!p_unit->OwnerPlayer)
        return StandDown(*p_unit);

    // Comes after the checks, so that a dead or ownerless unit gets no counter.
    UnitGO& counter = MapGO::PutOnBoard(p_unit, p_hex);
    // The host's running game comes as it stands: a unit that its sight woke stays awake.
    const bool isRefreshed = !MenuState::isHostsRunningGame;
    if (isRefreshed && StartsAsleep(*p_unit, *p_hex.tile))
        p_unit->AsleepState = AsleepStates::SLEEP;
    if (isRefreshed)
        StaticClass::UpdateUnitStatsOnTurnOne(*p_unit, p_kinds);
    if (NeedsTransport(*p_unit, *p_hex.tile)) {
        p_unit->IsOnBoat = true;
        p_unit->Type = UnitType::kBoat;
        // The unit has just become a boat, so the figures set above for its old type no longer
        // fit.
        if (isRefreshed)
            StaticClass::UpdateUnitStatsOnTurnOne(*p_unit, p_kinds);
    }
    // Units that came during play have the rotation they came with, on the host as here.
    if (isRefreshed)
        p_unit->SetDefaultAuthorizedRotation();
    // The picture is chosen last, once the type and the transport are settled.
    counter.SetSprite();
}

} // namespace

void MapGO::GenerateMap()
{
    GameData& game = GameData::GetInstance();
    Map& map = *game.map;
    // Built once and handed to every unit, which spares a new index for each.
    const UnitKindIndex kinds(listOfAllUnits);

    SetupDiplomacyOnMapStarts();
    CreateMissingCollections(game);
    TakeFreeSeat(map);
    LoadPrevCampaignPlayers();
    AdoptRules(game);
    InitializePlayers(listOfAllUnits, kinds);
    if (!MenuState::isLoadedGame)
        BeginNewGame(map);
    ChooseCurrentAndHumanPlayer();

    // Nobody is to hear of a board that is half built.
    const QSignalBlocker silence(BoardEvents::Get());
    StaticClass::GetAllTilesNeighbours();
    hexes = Grid<TileGO>(map.SizeX, map.SizeY);
    _seenHexes.clear();
    _isFogKnown = false;
    for (const auto& tile : map.TilesTable)
        BuildHex(hexes(tile->PosX, tile->PosY), *tile);

    // Counters come last: a plane without fuel must be able to tell that it stands at a friendly airport.
    RefreshAlliancesAndWarsForCurrentPlayers();
    for (TileGO& hex : hexes) {
        // The slot is emptied before the unit is placed. One that is dead or stands down therefore
        // does not linger on the tile, and the air unit comes before the ground unit, as in the
        // editor.
        RespawnPlayerUnits(hex, std::exchange(hex.tile->AirUnit, {}), kinds);
        RespawnPlayerUnits(hex, std::exchange(hex.tile->GroundUnit, {}), kinds);
    }
}
