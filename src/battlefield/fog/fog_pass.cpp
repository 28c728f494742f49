#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "model/game_data.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {

// The screen follows the human's side, the rules that of the current player.
void RevealIfFriendly(Tile& p_tile, const Player* p_holder)
{
    if (!p_holder)
        return;
    if (TurnState::humanPlayer ? p_holder->isAlliedWithHumanPlayer : p_holder->isAlliedWithCurrentPlayer)
        p_tile.tileGO->RemoveFogOfWar();
    if (p_holder->isAlliedWithCurrentPlayer)
        p_tile.isVisible = true;
}

// Column by column, which settles who gets a hex that lies as near to one as to another.
std::vector<Tile*> OwnedVictoryPoints()
{
    std::vector<Tile*> tiles = BoardQueries::VictoryPoints();
    std::erase_if(tiles, [](const Tile* p_tile) { return !p_tile->IsVictoryPoint || !p_tile->ownerPlayer; });
    StableSortBy(tiles, [](const Tile* p_tile) { return std::pair(p_tile->PosX, p_tile->PosY); });
    return tiles;
}

void ShowCountersAndLookAround(TileGO& p_hex, const Player& p_viewer)
{
    UnitGO* air = p_hex.airUnitGO;
    UnitGO* ground = p_hex.groundUnitGO;
    const auto isOurs = [&](const UnitGO* p_counter) {
        return p_counter->unit->OwnerPlayer->Faction == p_viewer.Faction;
    };

    if (air && ground) {
        air->SetShown(isOurs(air));
        ground->SetShown(!isOurs(air));
    } else if (air && isOurs(air)) {
        air->SetShown(true);
    } else if (ground && (MapGO::IsAIOnly || isOurs(ground))) {
        ground->SetShown(true);
    }

    for (UnitGO* counter : {air, ground}) {
        if (!counter)
            continue;
        counter->listOfNewlyDiscoveredTiles.clear();
        counter->RemoveFogOfWarAroundUnit();
    }
}

} // namespace

void TileGO::SetFogOfWar()
{
    if (!std::exchange(isInFogOfWar, true))
        emit BoardEvents::Get().FogChanged(*this);
}

void TileGO::RemoveFogOfWar()
{
    if (std::exchange(isInFogOfWar, false))
        emit BoardEvents::Get().FogChanged(*this);
}

void TileGO::CopyTileGOFogOfWarSetting(const TileGO& p_source)
{
    if (p_source.isInFogOfWar)
        SetFogOfWar();
    else
        RemoveFogOfWar();
}

void MapGO::PlaceFogOfWarEverywhere()
{
    const bool isFoggy = PlayerSettings::GetInstance().IsFogOfWar;
    for (TileGO& hex : instance->hexes) {
        hex.tile->isVisible = !isFoggy;
        if (isFoggy)
            hex.SetFogOfWar();
        else
            hex.RemoveFogOfWar();
    }
    CheckIfEndOfScenario();
}

void MapGO::RefreshAlliancesAndWarsForCurrentPlayers()
{
    const Player* human = TurnState::humanPlayer;
    for (const auto& side : GameData::GetInstance().listOfPlayers) {
        side->isAtWarWithCurrentPlayer = TurnState::currPlayer->IsAtWarWith(*side);
        side->isAlliedWithCurrentPlayer = TurnState::currPlayer->IsAlliedWith(*side);
        side->noRelationWithCurrentPlayer = !side->isAtWarWithCurrentPlayer && !side->isAlliedWithCurrentPlayer;
        if (!human)
            continue;
        side->isAtWarWithHumanPlayer = human->IsAtWarWith(*side);
        side->isAlliedWithHumanPlayer = human->IsAlliedWith(*side);
        side->noRelationWithHumanPlayer = !side->isAtWarWithHumanPlayer && !side->isAlliedWithHumanPlayer;
    }
}

void MapGO::RemoveFogOfWarAroundVictoryPoint()
{
    RefreshAlliancesAndWarsForCurrentPlayers();
    for (TileGO* hex : listOfAllVps) {
        Tile& tile = *hex->tile;
        const Player* owner = tile.ownerPlayer;
        if (!owner)
            continue;
        RevealIfFriendly(tile, owner);

        const bool isOurs = TurnState::humanPlayer ? owner->isAlliedWithHumanPlayer : owner->isAlliedWithCurrentPlayer;
        if (!isOurs || tile.isNavalConvoyRoute)
            continue;
        for (Tile* neighbour : tile.neighbours) {
            neighbour->tileGO->CopyTileGOFogOfWarSetting(*hex);
            neighbour->isVisible = tile.isVisible;
        }
    }
}

void MapGO::RemoveBordersFOW()
{
    RefreshAlliancesAndWarsForCurrentPlayers();
    const bool reveals = !PlayerSettings::GetInstance().StricterFogOfWar;
    const Grid<TileGO>& hexes = instance->hexes;

    std::vector<uint8_t> queued(hexes.size());
    const auto isQueued = [&, first = &hexes(0, 0)](const Tile* p_tile) -> uint8_t& {
        return queued[p_tile->tileGO - first];
    };
    std::vector<Tile*> queue = OwnedVictoryPoints();
    queue.reserve(hexes.size());
    for (const Tile* source : queue)
        isQueued(source) = true;

    for (size_t next = 0; next < queue.size(); ++next) {
        Tile& tile = *queue[next];
        if (reveals)
            RevealIfFriendly(tile, tile.terrainOwner);

        Player* holder = tile.ownerPlayer ? tile.ownerPlayer : tile.terrainOwner;
        const bool isOccupied = tile.ownerPlayer ? holder->Country != tile.OriginalCountryOwner : tile.isOccupied;
        if (tile.IsVictoryPoint)
            tile.isOccupied = isOccupied;

        for (Tile* neighbour : tile.neighbours) {
            if (isQueued(neighbour) || (neighbour->enumType == TileTypes::SEA && !neighbour->isLakeTile))
                continue;
            neighbour->terrainOwner = holder;
            neighbour->isOccupied = isOccupied;
            if (reveals)
                RevealIfFriendly(*neighbour, tile.terrainOwner);
            isQueued(neighbour) = true;
            queue.push_back(neighbour);
        }
    }
}

void MapGO::RemoveFogOfWarAroundUnits()
{
    const Player& viewer = IsAIOnly ? *TurnState::currPlayer : *Viewer();
    for (TileGO& hex : instance->hexes) {
        if (hex.airUnitGO || hex.groundUnitGO)
            ShowCountersAndLookAround(hex, viewer);
    }
}

void MapGO::RefreshFogOfWar()
{
    PlaceFogOfWarEverywhere();
    RemoveFogOfWarAroundVictoryPoint();
    RemoveFogOfWarAroundUnits();
    RemoveBordersFOW();
    emit BoardEvents::Get().SightRefreshed();
}

void MapGO::DrawBordersOnMap()
{
    emit BoardEvents::Get().TerritoryChanged();
}
