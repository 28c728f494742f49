/*
 * Lets two neighbouring allied units trade hexes in one move. CanSwapUnits gathers the conditions
 * and changes nothing, while SwapUnits carries the trade out without testing them, so a caller has
 * to ask first, as ConfirmationSwap does. There the selected counter is the other unit, and the
 * counter being called is the one it trades with. Both units pay movement and an action point.
 */
#include "battlefield/combat/sides.h"
#include "battlefield/map_go.h"
#include "battlefield/movement/mover.h"
#include "battlefield/unit_sounds.h"
#include "model/turn_state.h"

namespace {

bool CanStepOnto(const Unit& p_unit, const Tile& p_tile)
{
    return !p_unit.HasMoved && p_unit.ActionPoints > 0 && p_unit.CurrMP >= p_tile.MPCost;
}

// An ally's unit makes room whatever it has done in its own turn.
bool HaveMovesLeft(const UnitGO& p_first, const UnitGO& p_second)
{
    // Each unit is measured against the hex it would enter, that is, the other's. If both belong
    // to the player on turn, both must be able to step; otherwise that player's unit is enough.
    const bool firstCan = CanStepOnto(*p_first.unit, *p_second.tileGO->tile);
    if (p_second.unit->OwnerPlayer != TurnState::currPlayer)
        return firstCan;
    const bool secondCan = CanStepOnto(*p_second.unit, *p_first.tileGO->tile);
    return secondCan && (firstCan || p_first.unit->OwnerPlayer != TurnState::currPlayer);
}

bool MoveAlike(const Unit& p_first, const Unit& p_second)
{
    return p_first.IsPlane() == p_second.IsPlane() && p_first.IsBoat() == p_second.IsBoat() && p_first.MaxMP > 0 &&
           p_second.MaxMP > 0 && p_first.IsArmouredTrain == p_second.IsArmouredTrain;
}

bool CanTakePlaceOf(const Unit& p_unit, const UnitGO& p_other)
{
    const Tile& tile = *p_other.tileGO->tile;
    // Only a train that replaces something other than a train needs the rails checked; a station
    // counts as rails unless it is an airport.
    const bool hasRails = tile.Railroad || (IsStation(tile) && tile.enumType != TileTypes::AIRPORT);
    if (p_unit.IsTrain && !p_other.unit->IsTrain && !hasRails)
        return false;
    return tile.enumType != TileTypes::MOUNTAIN || (p_unit.IsMountaineer && !p_unit.HasMotorTransport());
}

bool IsOnRiver(const UnitGO& p_counter)
{
    return p_counter.tileGO->tile->enumType == TileTypes::RIVER;
}

void MoveCounter(UnitGO& p_counter, TileGO& p_hex)
{
    p_counter.AssignUnitToTile(p_hex);
    p_counter.tileGO = &p_hex;

    Unit& unit = *p_counter.unit;
    unit.HasMoved = true;
    unit.IsDefensive = false;
    unit.AsleepState = AsleepStates::NONE;
    ++unit.NumberOfTimesTheUnitMoved;
}

} // namespace

bool UnitGO::CanSwapUnits(const UnitGO& p_swapWithUnitGO) const
{
    const UnitGO& other = p_swapWithUnitGO;
    // A counter on the move is in no slot, and the hex that it is passing may be another unit's.
    if (&other == this || isMoving || other.isMoving || HasLeftBoard(*this) || HasLeftBoard(other))
        return false;
    // Units on the ground or at sea must be both on a river or both off it. Planes are exempt, and
    // MoveAlike has already made sure that both are planes or neither is.
    return HaveMovesLeft(*this, other) && Contains(tileGO->tile->neighbours, other.tileGO->tile) &&
           MoveAlike(*unit, *other.unit) && CanTakePlaceOf(*unit, other) && CanTakePlaceOf(*other.unit, *this) &&
           (other.unit->IsPlane() || IsOnRiver(*this) == IsOnRiver(other)) && AreAllied(*other.unit, *unit);
}

void UnitGO::SwapUnits(UnitGO& p_swapWithUnitGO)
{
    Unit& other = *p_swapWithUnitGO.unit;
    // Both hexes are fixed now, since MoveCounter rewrites tileGO: the second call would otherwise
    // send the other unit back to its own hex.
    TileGO& here = *tileGO;
    TileGO& there = *p_swapWithUnitGO.tileGO;

    const QString sound = MovementSoundOf(other);
    PlayUnitSound(UnitSound::Movement, sound, here.isInFogOfWar ? there : here);
    SendUnitSound(UnitSound::Movement, sound, here);

    const bool ignoresTerrain = other.IsPlane() || other.IsDropable || other.IsOnBoat || other.IsBoat();
    const int costHere = ignoresTerrain ? 1 : here.tile->MPCost;
    const int costThere = ignoresTerrain ? 1 : there.tile->MPCost;
    // Each pays for the hex it enters: if here costs 2 and there costs 1, the other unit pays 2
    // and this one 1.
    SpendMovement(other, costHere, costHere);
    SpendMovement(*unit, costThere, costThere);
    // The entrenchment stays with the hex: each unit takes over the level that the other had.
    std::swap(unit->EntrenchmentLevel, other.EntrenchmentLevel);

    TurnState::Execute_RPC(Rpc::kSwapUnits, Rpc::kOthers, other.ID, other.OwnerName, there.tile->PosX, there.tile->PosY,
                           unit->ID, unit->OwnerName, here.tile->PosX, here.tile->PosY);
    MoveCounter(*this, there);
    MoveCounter(p_swapWithUnitGO, here);
    p_swapWithUnitGO.SelectUnit(false);

    for (UnitGO* counter : {this, &p_swapWithUnitGO}) {
        counter->canUndo = false;
        counter->unit->AddRemoveActionPoints(-1);
        counter->unit->Sync();
        emit BoardEvents::Get().CounterChanged(*counter);
    }
}

void UnitGO::ConfirmationSwap()
{
    if (UnitGO* selected = MapGO::selectedUnitGO; selected && CanSwapUnits(*selected))
        SwapUnits(*selected);
}
