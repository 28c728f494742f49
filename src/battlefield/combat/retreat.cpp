/*
 * Resolves a defender that has to give ground, with three possible ends: it falls back to a safer
 * hex, holds because a friend stands behind it, or surrenders. Retreat first has the reachable
 * hexes listed in listOfpotentialTiles, and that list decides between the first end and the other
 * two. Falling back also opens the lost hex to an overrun by the attacker. Units that cannot
 * retreat are left as they are.
 */
#include "battlefield/board_events.h"
#include "battlefield/combat/aftermath.h"
#include "battlefield/combat/sides.h"
#include "battlefield/map_go.h"
#include "localisation/localization_manager.h"
#include "model/hex_grid.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {
constexpr int kThreatRadius = 3;
constexpr float kCostOfAdjacentEnemy = 10;
constexpr int kMoraleLostInRetreat = 15;

bool CanRetreat(const UnitGO& p_counter)
{
    const Unit& unit = *p_counter.unit;
    // A unit already on its way is refused as well, so a second order cannot cut into its walk.
    return unit.CurrHP >= 1 && !unit.IsDead && !unit.IsFilterBuilding() && !unit.IsPlane() && !unit.IsOnBoat &&
           !unit.IsArmouredTrain && !unit.IsTrain && !p_counter.isMoving;
}

void FindWaysOut(UnitGO& p_counter)
{
    Unit& unit = *p_counter.unit;
    // The defender may have spent its moves in its own turn, so its allowance is restored before
    // the search. Without this a tired unit would find no way out and surrender.
    unit.NumberOfTimesTheUnitMoved = std::min<int16_t>(unit.NumberOfTimesTheUnitMoved, 1);
    unit.ActionPoints = std::max<uint8_t>(unit.ActionPoints, 1);
    unit.CurrMP = unit.MaxMP;
    unit.HasMoved = false;

    p_counter.listOfpotentialTiles.clear();
    // The flag is up only while the paths are searched; FallBack raises it again for the move
    // itself.
    p_counter.isRetreating = true;
    p_counter.ShowPotentialPaths();
    p_counter.isRetreating = false;
}

Vec2 CentreOfEnemies(const UnitGO& p_counter)
{
    Vec2 sum;
    int count = 0;
    for (const Tile* tile : StaticClass::GetAllTilesInRadiusAround(*p_counter.tileGO->tile, kThreatRadius)) {
        if (EnemyIn(tile->GroundUnit, *p_counter.unit)) {
            sum += tile->tileGO->position;
            ++count;
        }
    }
    // With no enemy within three hexes there is nothing to average, and the test avoids a division
    // by zero.
    return count > 0 ? sum / static_cast<float>(count) : Vec2();
}

float SafetyOf(Tile& p_tile, const Unit& p_unit, Vec2 p_enemyCentre)
{
    // Distance from the enemies' centre counts for a hex and each enemy beside it counts against.
    // A hex 12 units away with one enemy next to it scores 12 - 10 = 2, and loses to one only 6
    // units away with none.
    float safety = Distance(p_tile.tileGO->position, p_enemyCentre);
    for (const Tile* near : StaticClass::GetAllTilesInRadiusAround(p_tile, 1)) {
        if (EnemyIn(near->GroundUnit, p_unit))
            safety -= kCostOfAdjacentEnemy;
    }
    return safety;
}

// The safest of the nearest reachable hexes. There must be one; pontoons can put it further off than the unit's MP.
TileGO& ChooseRefuge(const UnitGO& p_counter)
{
    const Vec2 enemyCentre = CentreOfEnemies(p_counter);
    TileGO* best = nullptr;
    float bestSafety = 0;
    // The radius grows until a listed hex turns up, so a nearer hex beats a safer one further out.
    // Nothing else ends the loop: with an empty list it would run for ever, which is why Retreat
    // checks the list first.
    for (int radius = 1; !best; ++radius) {
        for (Tile* tile : StaticClass::GetAllTilesInRadiusAround(*p_counter.tileGO->tile, radius)) {
            if (!Contains(p_counter.listOfpotentialTiles, tile->tileGO))
                continue;
            // On equal safety the hex found first is kept.
            if (const float safety = SafetyOf(*tile, *p_counter.unit, enemyCentre); !best || safety > bestSafety) {
                best = tile->tileGO;
                bestSafety = safety;
            }
        }
    }
    return *best;
}

float PauseForRetreat(const UnitGO& p_counter)
{
    const bool isWatched = p_counter.unit->OwnerPlayer == TurnState::humanPlayer &&
                           !PlayerSettings::GetInstance().IsQuickMovement && !p_counter.tileGO->isInFogOfWar;
    // CurrMP is the full allowance here, since FindWaysOut has just refilled it. Nobody waits for
    // a retreat that is hidden, quick or not the human player's.
    return isWatched ? p_counter.GetUnitMovementSpeed() / 100 * static_cast<float>(p_counter.unit->CurrMP) : 0;
}

void FallBack(UnitGO& p_defender, UnitGO& p_attacker)
{
    Unit& unit = *p_defender.unit;
    TileGO& refuge = ChooseRefuge(p_defender);
    AIState::QueueWait(PauseForRetreat(p_defender));
    unit.AddMorale(-kMoraleLostInRetreat);
    if (!p_attacker.tileGO->isInFogOfWar || !p_defender.tileGO->isInFogOfWar)
        Proclaim("action-retreat", *p_defender.tileGO, *p_attacker.tileGO);

    p_defender.isRetreating = true;
    // OfferOverrun turns the attacker away unless this is set.
    p_attacker.canOverrun = true;
    // An order to move is refused for a hex that is listed as a target.
    MapGO::ClearTargetedUnits();
    // Taken before the move, because the message below must name the hex that the unit left.
    const Tile& lost = *p_defender.tileGO->tile;
    p_defender.MoveUnitToTile(refuge);
    // An overrun can arrive before this walk ends, and must find the hex empty on every member's board.
    if (p_defender.isMoving)
        TurnState::Execute_RPC(Rpc::kMoveUnit, Rpc::kOthers, lost.PosX, lost.PosY, unit.ID, unit.OwnerName,
                               refuge.tile->PosX, refuge.tile->PosY);
    // Retreating in another player's turn must not cost the unit its own next one, so its point,
    // moves and attack are given back. A unit driven back in its own turn keeps the cost.
    if (unit.OwnerPlayer != TurnState::currPlayer) {
        unit.AddRemoveActionPoints(1);
        unit.HasAttacked = false;
        unit.HasMoved = false;
        unit.NumberOfTilesMovedDuringCurrentTurn = 0;
        unit.CurrMP = unit.MaxMP;
    }
}

bool IsPassable(const Tile& p_tile, const Unit& p_unit)
{
    switch (p_tile.enumType) {
    case TileTypes::RIVER: return p_tile.isFrozen || p_unit.CanMoveOnRivers();
    case TileTypes::SEA: return p_tile.isFrozen;
    case TileTypes::MARSH: return p_unit.CanMoveOnMarshes();
    case TileTypes::MOUNTAIN: return p_unit.CanMoveOverMountains();
    default: return true;
    }
}

bool HasFriendAtItsBack(const UnitGO& p_counter)
{
    const Unit& unit = *p_counter.unit;
    return std::ranges::any_of(p_counter.tileGO->tile->neighbours, [&](const Tile* p_tile) {
        // The friend's hex must be one that this unit could enter itself, by cost and by terrain.
        // A friend across an impassable river is no support.
        return p_tile->MPCost <= unit.MaxMP && AllyIn(p_tile->GroundUnit, unit) && IsPassable(*p_tile, unit);
    });
}

void TakePrisoner(UnitGO& p_counter)
{
    Unit& unit = *p_counter.unit;
    p_counter.captured = true;
    // Must come before CategoryID is cleared, while the unit still carries the number to be
    // released.
    unit.OwnerPlayer->RemoveUnitCategoryID(unit);
    unit.CustomName = QString();
    unit.XP = 0;
    unit.CategoryID = 0;
    unit.Lvl = 1;
    unit.IsPoliticalUnit = false;
    unit.CurrHP = 0;
    unit.EntrenchmentLevel = 0;
    unit.TurnToProduce = 1;

    const TileGO& hex = *p_counter.tileGO;
    unit.AddToHistory(WithPlace(LocalizationManager::Translate("history-surrendered"), hex));
    // The capture is written into the history of the selected unit, and nowhere if none is
    // selected.
    if (const UnitGO* captor = MapGO::selectedUnitGO)
        captor->unit->AddToHistory(WithPlace(LocalizationManager::Translate("history-captured") + unit.Name, hex));
}

void Surrender(UnitGO& p_defender, const UnitGO& p_captor)
{
    if (!p_defender.tileGO->isInFogOfWar)
        emit BoardEvents::Get().EffectPlays(BoardEffect::Surrender, *p_defender.tileGO);
    // The flags are set before KillUnit, so they already stand when the unit is removed. A
    // NoCapture unit is removed too, but keeps its record and makes no prisoner.
    p_defender.surrendered = true;
    if (!p_defender.unit->NoCapture)
        TakePrisoner(p_defender);
    p_defender.KillUnit(true, false);

    Player& victor = *p_captor.unit->OwnerPlayer;
    ++victor.TotalUnitsDestroyed;
    ++victor.TurnUnitsDestroyed;
}
} // namespace

void Retreat(UnitGO& p_defender, UnitGO& p_attacker)
{
    if (!CanRetreat(p_defender))
        return;

    AIState::QueueWait(0);
    FindWaysOut(p_defender);
    if (!p_defender.listOfpotentialTiles.empty())
        FallBack(p_defender, p_attacker);
    else if (HasFriendAtItsBack(p_defender))
        p_defender.unit->NumberOfTimesTheUnitMoved = Unit::kRetreatedMark;
    else
        Surrender(p_defender, p_attacker);
}
