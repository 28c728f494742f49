/*
 * Switches the bridge on a unit's hex between whole and destroyed, charges the unit for it, and
 * then sends hex and unit to the other members.
 */
#include "battlefield/bridges.h"

#include "battlefield/board_events.h"
#include "battlefield/unit_go.h"
#include "model/turn_state.h"
#include "model/unit.h"

void BlowUpOrRepairBridge(UnitGO& p_unitGO)
{
    TileGO& hex = *p_unitGO.tileGO;
    Tile& tile = *hex.tile;
    tile.IsBridgeDestroyed = !tile.IsBridgeDestroyed;
    // The name starts from its intact form each time, so the suffix is never doubled and a repair
    // takes it away.
    tile.Name = tile.GetIntactName();
    if (tile.IsBridgeDestroyed)
        tile.Name += TileNames::kDestroyedSuffix;
    hex.SetSprite();

    p_unitGO.unit->AddRemoveActionPoints(-1);
    emit BoardEvents::Get().CounterChanged(p_unitGO);

    // Fog silences the sound only; the change itself is still sent below.
    if (!hex.isInFogOfWar) {
        if (tile.IsBridgeDestroyed)
            emit BoardEvents::Get().UnitSoundRequested(UnitSound::Attack, "Explosion1");
        else
            emit BoardEvents::Get().UnitSoundRequested(UnitSound::Interface, "Deploy building");
    }
    TurnState::Execute_RPC(Rpc::kSyncTile, Rpc::kOthers, tile, tile.PosX, tile.PosY);
    // The work took the unit's action, which the others must count too.
    p_unitGO.unit->Sync();
}
