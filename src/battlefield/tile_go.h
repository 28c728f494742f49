#pragma once

#include "engine/handle.h"
#include "engine/vec2.h"
#include "model/tile.h"

class Event;
class UnitGO;

// One hex of the board. All of them live exactly as long as the board, so plain pointers to them are safe.
class TileGO {
public:
    Tile* tile = nullptr;
    Vec2 position;
    Handle<UnitGO> groundUnitGO;
    Handle<UnitGO> airUnitGO;
    Handle<UnitGO> unitGOmakingThisTileAvailableForDeployment;
    // For the viewer. The rules go by Tile::isVisible, which is for the current player.
    bool isInFogOfWar = false;

    // The pointer
    void OnHoverEnter();
    void OnHover();
    void OnRelease();

    // Deployment
    void SpawnUnit(bool p_playSound, bool p_sendRPC, bool p_selectNextUnitToDeploy);

    // Its look, and victory points. The view draws picture, flag, name and smoke from the tile when it is told to.
    void SetSprite();
    void SetVPFlag();
    void SetCityName() { SetSprite(); }
    void SetSmoke() { SetSprite(); }
    void CaptureVP(Unit& p_unitConquering);

    // Fog
    void SetFogOfWar();
    void RemoveFogOfWar();
    // The current player sees it; true when it had not.
    bool MakeVisible();
    void CopyTileGOFogOfWarSetting(const TileGO& p_source);
};

inline float Distance(const TileGO& p_from, const TileGO& p_to)
{
    return Distance(p_from.position, p_to.position);
}
