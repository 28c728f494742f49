/*
 * Links victory hexes to their owners, reports changed hexes to the board and rebuilds the list of
 * victory hexes.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "model/game_data.h"

void TileGO::SetVPFlag()
{
    Tile::NoteLandChanged();
    if (tile->IsVictoryPoint && !tile->OwnerName.isEmpty()) {
        // A name that matches no player leaves both owners as they were.
        if (Player* owner = GameData::GetInstance().FindPlayerByName(tile->OwnerName))
            tile->ownerPlayer = tile->terrainOwner = owner;
    }
    emit BoardEvents::Get().HexChanged(*this);
}

void TileGO::SetSprite()
{
    emit BoardEvents::Get().HexChanged(*this);
}

void MapGO::UpdateVpsList()
{
    Tile::NoteLandChanged();
    // Starting from nothing keeps a second call from counting hexes twice.
    listOfAllVps.clear();
    numberOfMajorVP = 0;
    for (TileGO& hex : instance->hexes) {
        if (!hex.tile->IsVictoryPoint)
            continue;
        listOfAllVps.push_back(&hex);
        numberOfMajorVP += hex.tile->PrimaryObjective;
    }
}
