/*
 * Carries a unit over turn and scenario boundaries and moves it on and off trains, boats and
 * planes. Boarding sets the unit's own movement and fuel aside in the Tamp fields and lends it the
 * transport's figures; alighting puts them back. The embark methods flip their flag first and then
 * branch on its new value. Redeployment leaves the transport, runs the turn change and then tells
 * the others.
 */
#include "model/game_data.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/turn_state.h"
#include "model/unit.h"

#include <algorithm>

namespace {

constexpr uint8_t kMaxEntrenchment = 3;
constexpr uint8_t kMaxEntrenchmentDugDeep = 5;
constexpr int kRestMorale = 5;
constexpr uint8_t kNewScenarioMorale = 75;

bool HasBeenDigging(const Unit& p_unit)
{
    if (p_unit.IsBoat() || p_unit.IsPlane() || p_unit.IsOnBoat || p_unit.IsTrain || p_unit.IsArmouredTrain ||
        p_unit.IsFilterBuilding())
        return false;
    // Unspent movement shows that the unit stayed put, which can be told only until RefillMovement
    // runs. In rain one missing point is allowed, so 5 of 6 still counts.
    const bool stoodStill =
        p_unit.CurrMP == p_unit.MaxMP || (TurnState::isRaining && p_unit.CurrMP == p_unit.MaxMP - 1);
    return stoodStill && p_unit.IsOnBoard();
}

// Dug_deep raises the cap from 3 to 5 but, like Organized_defenses, lets the level grow only on
// even turns. A level above the cap is cut back, so 5 falls to 3 once the policy is gone.
void Entrench(Unit& p_unit)
{
    const bool digsDeep = p_unit.OwnerHasPolicy(Policies::Dug_deep);
    const bool digsSlowly = digsDeep || p_unit.OwnerHasPolicy(Policies::Organized_defenses);
    const uint8_t cap = digsDeep ? kMaxEntrenchmentDugDeep : kMaxEntrenchment;
    if (p_unit.EntrenchmentLevel >= cap)
        p_unit.EntrenchmentLevel = cap;
    else if (!digsSlowly || CurrentMap().turnCount % 2 == 0)
        ++p_unit.EntrenchmentLevel;
}

// Adds points one at a time until movement is full or meets the remaining fuel: with 2 of 6 points
// and 4 fuel it stops at 4.
void RefillMovement(Unit& p_unit)
{
    while (p_unit.CurrMP < p_unit.MaxMP && p_unit.CurrAutonomy != 0 && p_unit.CurrAutonomy != p_unit.CurrMP) {
        ++p_unit.CurrMP;
        p_unit.CurrAutonomy = std::max<int16_t>(p_unit.CurrAutonomy, 0);
    }
}

void ForgetActions(Unit& p_unit)
{
    p_unit.ActionPoints = Unit::kActionPointsPerTurn;
    p_unit.AttackedAmountThisTurn = 0;
    p_unit.NumberOfTimesTheUnitMoved = 0;
    p_unit.HasAttacked = p_unit.HasMoved = p_unit.HasOverrun = p_unit.HasBuilt = false;
    p_unit.HasResuppliedAmmo = p_unit.HasResuppliedFuel = false;
}

void ForgetSwapPlan(Unit& p_unit)
{
    p_unit.swapeeUnitID = 0;
    p_unit.shouldMoveOutNow = p_unit.shouldPerformDirectSwap = false;
    p_unit.willReplaceUnitMovingOut1 = p_unit.willReplaceUnitMovingOut2 = false;
}

// The unit's own figures must be saved before the transport's overwrite them. Boarding twice
// without alighting would save the transport's figures as the unit's own.
void Board(Unit& p_unit, const TransportMode& p_mode)
{
    p_unit.TampMaxMP = p_unit.MaxMP;
    p_unit.TampMP = p_unit.CurrMP;
    p_unit.TampMaxAutonomy = p_unit.MaxAutonomy;
    p_unit.TampAutonomy = p_unit.CurrAutonomy;
    p_unit.MaxMP = p_unit.CurrMP = p_mode.movement;
    p_unit.MaxAutonomy = p_unit.CurrAutonomy = p_mode.fuel;
    // A unit that has moved once may move again after boarding, but not as far: 10 points instead
    // of 60 by rail, 2 instead of 5 by sea.
    if (p_unit.HasMoved && p_unit.NumberOfTimesTheUnitMoved == 1) {
        p_unit.HasMoved = false;
        p_unit.CurrMP = p_mode.movementAfterOneMove;
    }
    p_unit.EntrenchmentLevel = 0;
}

void Alight(Unit& p_unit)
{
    p_unit.MaxMP = p_unit.TampMaxMP;
    p_unit.CurrMP = p_unit.TampMP;
    p_unit.MaxAutonomy = p_unit.TampMaxAutonomy;
    p_unit.CurrAutonomy = p_unit.TampAutonomy;
    // Board may have cleared HasMoved; the move counter, which it leaves alone, brings the flag
    // back.
    if (p_unit.NumberOfTimesTheUnitMoved > 0)
        p_unit.HasMoved = true;
    p_unit.EntrenchmentLevel = 0;
}

} // namespace

void Unit::NextTurn()
{
    // Read first, because ForgetActions sets the counter that holds this mark back to zero.
    const bool hasRetreated = NumberOfTimesTheUnitMoved == kRetreatedMark;
    if (HasBeenDigging(*this))
        Entrench(*this);
    RefillMovement(*this);
    if (AsleepState == AsleepStates::SKIP)
        AsleepState = AsleepStates::NONE;
    NumberOfTurnsUnderWater = IsSubmerged ? static_cast<uint8_t>(NumberOfTurnsUnderWater + 1) : 0;
    NumberOfTilesMovedDuringCurrentTurn = 0;
    ForgetActions(*this);
    ForgetSwapPlan(*this);
    AddMorale(kRestMorale);
    // Must follow ForgetActions, which would otherwise restore full action points and clear
    // HasAttacked.
    if (hasRetreated) {
        ActionPoints = 1;
        HasAttacked = true;
    }
}

void Unit::AddRemoveActionPoints(int p_delta)
{
    ActionPoints = static_cast<uint8_t>(std::clamp(ActionPoints + p_delta, 0, kActionPointsPerTurn));
}

// A carried unit keeps its transport's movement and fuel here; the next board refreshes them from its kind.
void Unit::NextScenario()
{
    if (IsOnBoat)
        RestoreTypeFromFilter();
    IsOnBoat = IsTrain = false;
    CurrHP = MaxHP;
    CurrMP = MaxMP;
    CurrAmmo = MaxAmmo;
    CurrAutonomy = MaxAutonomy;
    Morale = kNewScenarioMorale;
    EntrenchmentLevel = 0;
    NumberOfTurnsUnderWater = 0;
    AsleepState = AsleepStates::NONE;
    // Has to come before Board, which would give a paratrooper with a single past move 1 movement
    // point instead of 8.
    ForgetActions(*this);

    if (IsParatrooper) {
        IsDropable = true;
        Type = UnitType::kPlane;
        Board(*this, kByAir);
    }
}

void Unit::EmbarkDisembarkTrain()
{
    IsTrain = !IsTrain;
    if (IsTrain)
        Board(*this, kByRail);
    else
        Alight(*this);
    if (IsOnBoard())
        emit ModelEvents::Get().UnitChangedTrains(*this);
}

void Unit::EmbarkDisembarkBoat()
{
    IsOnBoat = !IsOnBoat;
    if (IsOnBoat) {
        // Otherwise the train's movement and fuel would be put aside as the unit's own.
        if (IsTrain)
            Alight(*this);
        Type = UnitType::kBoat;
        Board(*this, kBySea);
    } else {
        RestoreTypeFromFilter();
        Alight(*this);
    }
    IsTrain = false;
}

void Unit::EmbarkDisembarkPlane()
{
    IsDropable = !IsDropable;
    if (IsDropable) {
        Type = UnitType::kPlane;
        Board(*this, kByAir);
    } else {
        RestoreTypeFromFilter();
        Alight(*this);
        MaxMP = BaseMaxMP;
    }
}

// Boarding a boat or plane overwrites Type, so the way back is worked out from the filter. An
// unmechanized antitank gun with Armour 3 becomes a tank, a mechanized one artillery. Fighters and
// buildings match no branch and keep their Type.
void Unit::RestoreTypeFromFilter()
{
    const bool isGun = IsFilterArtillery() || IsFilterAntitank() || IsFilterAA();
    if (IsFilterInfantry())
        Type = UnitType::kInfantry;
    else if (IsFilterTank() || (isGun && Armour >= 1 && !IsMechanized))
        Type = UnitType::kTank;
    else if (isGun)
        Type = IsFilterAA() ? UnitType::kAA : UnitType::kArtillery;
    else if (IsFilterBoat())
        Type = UnitType::kBoat;
}

void Unit::RedeployUnit(bool p_removeMoney, bool p_sendRPC)
{
    if (IsTrain)
        EmbarkDisembarkTrain();
    else if (IsOnBoat)
        EmbarkDisembarkBoat();
    if (IsOnBoard())
        emit ModelEvents::Get().UnitLeavesBoard(*this);
    if (p_removeMoney && OwnerPlayer)
        OwnerPlayer->RemoveMoney(GetRedeployCost(), true);

    IsReserve = true;
    Waypoints.Create();
    NextTurn();
    SetRedeploymentTime();
    // NextTurn can dig the unit in, so this reset must come after it.
    EntrenchmentLevel = 0;

    if (p_sendRPC) {
        Sync();
        TurnState::Execute_RPC(Rpc::kRedeployUnit, Rpc::kOthers, ID, OwnerName);
    }
    emit ModelEvents::Get().UnitRedeployed();
}
