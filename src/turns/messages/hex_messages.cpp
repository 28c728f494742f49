/*
 * Brings a hex of this board into line with another member's, after an edit or a capture. A
 * received tile gives up its mirrored fields first, then the action that came with it is carried
 * out, then the victory point's owner is followed, and the sprite is set last. A capture instead
 * runs the board's own capture code with the received unit as conqueror.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "model/game_data.h"
#include "model/game_validation.h"
#include "model/player.h"
#include "turns/messages/handlers.h"
#include "turns/messages/mirrored_fields.h"

namespace {
void RefreshVictoryPoints()
{
    MapGO::UpdateVpsList();
    MapGO::ClearDetections();
    MapGO::RefreshFogOfWar();
    MapGO::DrawBordersOnMap();
    MapGO::CheckIfEndOfScenario();
    // Listeners are told last, once the list, fog and borders have been brought up to date.
    emit BoardEvents::Get().VictoryPointsChanged();
}

// The turns since the hex was taken came with the tile: the sender's rules reset them, or not, as an annexation.
void AddVictoryPoint(TileGO& p_hex, const QString& p_ownerName)
{
    if (!GameData::GetInstance().FindPlayerByName(p_ownerName))
        return;
    p_hex.tile->IsVictoryPoint = true;
    p_hex.tile->OwnerName = p_ownerName;
    p_hex.SetVPFlag();
    RefreshVictoryPoints();
}

void RemoveVictoryPoint(Tile& p_tile)
{
    p_tile.IsVictoryPoint = p_tile.PrimaryObjective = p_tile.SecondaryObjective = false;
    p_tile.ownerPlayer = nullptr;
    Tile::NoteLandChanged();
    p_tile.OwnerName = QString();
    RefreshVictoryPoints();
}

void FollowOwner(TileGO& p_hex, const QString& p_ownerName)
{
    Tile& tile = *p_hex.tile;
    // Also true right after AddVictoryPoint has set both values, so the hex is not listed a second
    // time.
    if (tile.IsVictoryPoint && tile.OwnerName == p_ownerName)
        return;
    // The exchange yields the old flag: a hex that was already a victory point changes owner and
    // flag but is not added to the list again.
    const bool isNew = !std::exchange(tile.IsVictoryPoint, true);
    tile.OwnerName = p_ownerName;
    tile.ownerPlayer = GameData::GetInstance().FindPlayerByName(p_ownerName);
    p_hex.SetVPFlag();
    if (isNew)
        MapGO::listOfAllVps.push_back(&p_hex);
}
} // namespace

void RPC_SyncTile(std::shared_ptr<Tile> p_received, int16_t p_x, int16_t p_y, std::optional<ActionTypes> p_action)
{
    TileGO* hex = MapGO::FindHex(p_x, p_y);
    if (!hex)
        return;
    // IsVictoryPoint and OwnerName are not among these fields, so the steps below still see this
    // member's own values. CityName is, and so is in place before SetCityName.
    CopyFields(*hex->tile, *p_received, kMirroredTileFields);
    hex->tile->SetRuntimeOptimizations();

    // Without an action none of the branches match.
    if (p_action == ActionTypes::ADD_VP)
        AddVictoryPoint(*hex, p_received->OwnerName);
    else if (p_action == ActionTypes::REMOVE_VP)
        RemoveVictoryPoint(*hex->tile);
    else if (p_action == ActionTypes::SET_TILE_NAME)
        hex->SetCityName();

    // A cleared flag removes nothing here; that takes REMOVE_VP, whose tile must come with the
    // flag already cleared, or this would set it again.
    if (p_received->IsVictoryPoint)
        FollowOwner(*hex, p_received->OwnerName);
    hex->SetSprite();
}

// The capture works on the copy. The conqueror's own record follows in the next message.
void RPC_CaptureVP(int16_t p_x, int16_t p_y, std::shared_ptr<Unit> p_conqueror)
{
    TileGO* hex = MapGO::FindHex(p_x, p_y);
    // Ties the received unit to this member's own side. A name that no side bears gives null, and
    // the capture ends below before the board changes.
    p_conqueror->OwnerPlayer = GameData::GetInstance().FindPlayerByName(p_conqueror->OwnerName);
    if (!hex || !p_conqueror->OwnerPlayer)
        return;
    MendUnit(*p_conqueror, CurrentMap());
    hex->CaptureVP(*p_conqueror);
}
