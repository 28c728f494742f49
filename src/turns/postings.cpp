/*
 * Moves units between reserve and board through the same shared state that a player's own
 * deployment and selection use.
 */
#include "turns/postings.h"

#include "battlefield/map_go.h"

namespace {
constexpr uint8_t kTurnsToRegroup = 2;
}

void DeployAt(std::shared_ptr<Unit> p_unit, TileGO& p_hex)
{
    // Remembers whether the hex was new to the zone, so that one already in it is not erased
    // afterwards.
    const bool wasOutsideZone = MapGO::listOfSpawnableTiles.insert(&p_hex);
    DeploymentState::selectedUnit = std::move(p_unit);
    p_hex.SpawnUnit(false, true, false);
    DeploymentState::selectedUnit = nullptr;
    if (wasOutsideZone)
        MapGO::listOfSpawnableTiles.erase(&p_hex);
}

void SendToReserve(UnitGO& p_counter)
{
    p_counter.unit->IsReserve = true;
    p_counter.unit->TurnToProduce = kTurnsToRegroup;
    if (MapGO::selectedUnitGO.Get() == &p_counter)
        MapGO::UnselectUnit();
    MapGO::RemoveFromBoard(p_counter);
}
