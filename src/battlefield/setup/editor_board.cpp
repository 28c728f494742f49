/*
 * Builds the board for the editor straight from the map: hexes first, linked both ways with their
 * tiles, then the counters. It applies none of the rules for starting a game.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "battlefield/unit_go.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/player.h"
#include "model/unit.h"

void MapGO::BuildEditorBoard()
{
    isEditorBoard = true;
    ListenToModel();
    const Map& map = *_map;
    {
        // Listeners hear nothing while the hexes are replaced. The block ends before the counters
        // are placed, so their signals do get through.
        const QSignalBlocker silence(BoardEvents::Get());
        hexes = Grid<TileGO>(map.SizeX, map.SizeY);
        _seenHexes.clear();
        _isFogKnown = false;
        for (const auto& tile : map.TilesTable) {
            TileGO& hex = hexes(tile->PosX, tile->PosY);
            hex.tile = tile.get();
            hex.position = HexCentre({tile->PosX, tile->PosY});
            tile->tileGO = &hex;
        }
    }
    // The air unit first, as the editor has always placed them.
    for (TileGO& hex : hexes) {
        for (const auto* slot : {&hex.tile->AirUnit, &hex.tile->GroundUnit}) {
            // A copy, which keeps the unit alive even if placing it rewrites the slot.
            const std::shared_ptr<Unit> unit = *slot;
            // Also sets the owner. A unit whose owner is not found gets no counter.
            if (!unit || !(unit->OwnerPlayer = GameData::GetInstance().FindPlayerByName(unit->OwnerName)))
                continue;
            unit->IsReserve = false;
            PutOnBoard(unit, hex).SetSprite();
        }
    }
}
