/*
 * Carries out the event actions that alter a single hex: who holds a victory point, whether the
 * hex is one, its terrain and its city name. Apart from destruction, which is left to the tile
 * itself, an action edits the tile, has its TileGO redraw and then sends the tile to the other
 * members. Preconditions are tested before the tile is touched, so a Failed result leaves it as it
 * was. A change of ownership also records both sides in the run's context and sends the units
 * standing there to the reserve.
 */
#include "battlefield/map_go.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/terrain_setup.h"
#include "model/turn_state.h"
#include "turns/events/actions.h"
#include "turns/postings.h"

namespace {

using enum ActionResult;

void SyncTile(const Tile& p_tile, ActionTypes p_change)
{
    TurnState::Execute_RPC(Rpc::kSyncTile, Rpc::kOthers, p_tile, p_tile.PosX, p_tile.PosY, p_change);
}

// Such a hex only ever passes to or from its first country, and by treaty only while the two are at peace.
bool StaysWithItsOwner(const EventRun& p_run, const Tile& p_tile, const Player& p_gaining, const Player& p_losing)
{
    // With a hex first held by A, a move from B to C stops here, while a move from B to A goes on
    // to the war test.
    if (p_losing.Country != p_tile.OriginalCountryOwner && p_gaining.Country != p_tile.OriginalCountryOwner)
        return true;
    // Only an event checked by DATE counts as a treaty; with another check type the hex may change
    // hands in the middle of a war.
    return p_run.event.CheckType == CheckTypes::DATE && p_losing.IsAtWarWith(p_gaining);
}

void Evacuate(Handle<UnitGO> p_counter)
{
    // Either slot of a hex may be empty, so callers pass both without testing them.
    if (!p_counter || p_counter->isDying)
        return;
    const std::shared_ptr<Unit> unit = p_counter->unit;
    SendToReserve(*p_counter);
    unit->Sync(false);
    TurnState::Execute_RPC(Rpc::kDespawnUnit, Rpc::kOthers, unit->ID, unit->OwnerName);
}

bool IsUnderSnow(const Tile& p_tile)
{
    const Map& map = CurrentMap();
    return p_tile.Season == Seasons::kWinter || (map.IsWinter && map.AllowSnowInWinter && !p_tile.SeasonNeverChanges);
}

void ShowVictoryPointChange(const Tile& p_tile, ActionTypes p_change)
{
    p_tile.tileGO->SetVPFlag();
    MapGO::UpdateVpsList();
    RefreshMapAfterEvent();
    SyncTile(p_tile, p_change);
}

} // namespace

void SyncTile(const Tile& p_tile)
{
    TurnState::Execute_RPC(Rpc::kSyncTile, Rpc::kOthers, p_tile, p_tile.PosX, p_tile.PosY);
}

ActionResult ChangeVPOwnership(EventRun& p_run, const EventAction& p_action, Player& p_side, Tile& p_tile)
{
    // A context that is already set names the loser, even if the hex now has another owner. As it
    // is set again below, a later ownership action in the same run takes its loser from there too.
    Player* losing =
        p_run.context ? p_run.context->playerLosing : GameData::GetInstance().FindPlayerByName(p_tile.OwnerName);
    if (!p_tile.IsVictoryPoint || !losing)
        return Failed;
    p_run.context = EventData{&p_side, losing};
    // Keeping the hex counts as Done, and the context stays set.
    if (p_action.OriginalOwnerOnly && StaysWithItsOwner(p_run, p_tile, p_side, *losing))
        return Done;

    TileGO& hex = *p_tile.tileGO;
    p_tile.OwnerName = p_side.Name;
    p_tile.NumberOfTurnsSinceVPGotCaptured = 0;
    hex.SetVPFlag();
    Notification::Post(NotificationTypes::TERRITORY_LOSS, losing->Name, hex.position.x, hex.position.y, "", true);
    Notification::Post(NotificationTypes::TERRITORY_GAIN, p_side.Name, hex.position.x, hex.position.y, "", true);
    // Both slots are cleared whoever owns the units; nobody compares them with the new owner.
    Evacuate(hex.groundUnitGO);
    Evacuate(hex.airUnitGO);
    SyncTile(p_tile);
    RefreshMapAfterEvent();
    return Done;
}

ActionResult AddVP(Player& p_side, Tile& p_tile)
{
    p_tile.IsVictoryPoint = true;
    p_tile.ownerPlayer = p_tile.terrainOwner = &p_side;
    Tile::NoteLandChanged();
    p_tile.OwnerName = p_side.Name;
    p_tile.NumberOfTurnsSinceVPGotCaptured = 0;
    ShowVictoryPointChange(p_tile, ActionTypes::ADD_VP);
    return Done;
}

ActionResult RemoveVP(Tile& p_tile)
{
    p_tile.IsVictoryPoint = p_tile.PrimaryObjective = p_tile.SecondaryObjective = false;
    // Only ownerPlayer is cleared; terrainOwner keeps its value.
    p_tile.ownerPlayer = nullptr;
    Tile::NoteLandChanged();
    p_tile.OwnerName = QString();
    ShowVictoryPointChange(p_tile, ActionTypes::REMOVE_VP);
    return Done;
}

ActionResult DestroyTile(Tile& p_tile)
{
    if (p_tile.IsDestroyable())
        p_tile.DestroyTile(true);
    return Done;
}

ActionResult SetTile(const EventAction& p_action, Tile& p_tile)
{
    // Serves as a search key made of name and season; the hex itself changes only once an entry is
    // found.
    Tile wanted;
    wanted.Name = p_action.TileName;
    wanted.Season = p_action.TileSeason;
    if (wanted.Season == Seasons::kSummer && IsUnderSnow(p_tile))
        wanted.Season = Seasons::kWinter;
    // The lookup hands back its own argument when it finds no entry, which is why comparing
    // addresses tells success from failure.
    const Tile& entry = StaticClass::GetOriginalTile(wanted);
    // Terrain that this game does not have would leave the hex without any.
    if (&entry == &wanted)
        return Failed;

    p_tile.Name = wanted.Name;
    p_tile.Season = wanted.Season;
    StaticClass::UpdateTileProperties(p_tile, entry, false);
    p_tile.SetRuntimeOptimizations();
    p_tile.tileGO->SetSprite();
    SyncTile(p_tile);
    return Done;
}

ActionResult SetTileName(const EventAction& p_action, Tile& p_tile)
{
    p_tile.CityName = p_action.CityName;
    p_tile.tileGO->SetCityName();
    SyncTile(p_tile, ActionTypes::SET_TILE_NAME);
    return Done;
}
