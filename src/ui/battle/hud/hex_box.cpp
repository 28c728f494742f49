/*
 * Fills the hex box each time the pointer reaches a hex, combining the tile's picture with the
 * texts from DescribeHex. The player's ShowInfoTile setting is read anew on each hover, so a
 * change shows at the next hex.
 */
#include "ui/battle/hud/hex_box.h"

#include "battlefield/board_events.h"
#include "battlefield/pointer/hex_info.h"
#include "battlefield/tile_go.h"
#include "model/media_lookup.h"
#include "model/player_settings.h"

void HexBox::OnCreate()
{
    connect(&BoardEvents::Get(), &BoardEvents::HexHovered, this, &HexBox::Describe);
}

void HexBox::Describe(TileGO& p_hex)
{
    SetShown(PlayerSettings::GetInstance().ShowInfoTile);
    const HexInfo info = DescribeHex(*p_hex.tile);
    picture = StaticClass::GetTileSprite(*p_hex.tile, 1);
    ownerFlag = info.ownerFlag;
    isFrozen = info.isFrozen;
    type = info.type;
    movementCost = info.movementCost;
    damageModifier = info.damageModifier;
    coordinates = info.coordinates;
    production = info.production;
}
