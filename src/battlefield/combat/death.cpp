/*
 * Removes a dying unit from the board and settles everything that hangs on it: loss counters,
 * purchase records, returned manpower, notifications, capture and scenario events.
 * UnitGO::KillUnit drives the steps, and the helpers above it each handle one of them. The isDying
 * flag stops a second run, while a unit already marked IsDead on entry is only taken off the
 * board. The order matters because later steps overwrite fields of the unit that earlier ones
 * read.
 */
#include "battlefield/board_events.h"
#include "battlefield/combat/aftermath.h"
#include "battlefield/map_go.h"
#include "engine/numerics.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {
constexpr float kDyingSeconds = 0.75f;
constexpr float kSurvivorsShare = 0.3f;
constexpr int kHPWhenCaptured = 30;

// Buildings and convoys that arrived don't count as losses, but a kill goal is ticked off whatever
// the unit was.
void CountLoss(const UnitGO& p_counter, Player& p_owner)
{
    const Unit& unit = *p_counter.unit;
    if (!unit.IsFilterBuilding() && !p_counter.convoyArrived) {
        ++p_owner.TotalUnitsLost;
        ++p_owner.TurnUnitsLost;
    }
    if (unit.IsKillGoal) {
        // Marked before the check below, so that the check already sees this goal as met.
        CurrentMap().listOfUnitsThatNeedToBeKilled[p_counter.unit] = true;
        MapGO::CheckIfEndOfScenario();
    }
    if (unit.IsPartisans)
        ++p_owner.NumberOfPartisansLost;
}

// Manpower that returns to the owner; nothing comes back from a unit that surrendered, was
// captured or, with realistic planes, ran out of fuel. The share is cut down, not rounded: a cost
// of 15 gives 4.5 and so 4.
int Survivors(const UnitGO& p_counter)
{
    const Unit& unit = *p_counter.unit;
    const bool hasCrashed = PlayerSettings::GetInstance().RealisticPlanes && unit.IsPlane() && unit.CurrAutonomy == 0;
    if (p_counter.surrendered || p_counter.captured || hasCrashed)
        return 0;
    return Truncate(static_cast<float>(unit.manpowerCost) * kSurvivorsShare);
}

void StrikeOffTheRolls(const UnitGO& p_counter, Player& p_owner)
{
    const Unit& unit = *p_counter.unit;
    int32_t* bought = p_owner.PurchasedUnits.Find(unit.Name);
    // The count is lowered only when the name is found and stands above zero, so it can't go
    // negative.
    if (!unit.PermanentDeath && unit.MaxPurchaseTime > 0 && bought && *bought > 0)
        --*bought;
    p_owner.RemoveUnit(unit, false);
    p_owner.AddManpower(Survivors(p_counter), false, false);
    if (unit.IsCoreUnit)
        emit BoardEvents::Get().CoreUnitsChanged();
}

NotificationTypes MannerOfDeath(const Unit& p_unit)
{
    if (p_unit.IsPlane())
        return NotificationTypes::UNIT_SHOT_DOWN;
    if (p_unit.IsBoat())
        return p_unit.IsMine ? NotificationTypes::UNIT_BLEW_UP : NotificationTypes::UNIT_SUNK;
    return p_unit.IsFilterBuilding() ? NotificationTypes::UNIT_DESTROYED : NotificationTypes::UNIT_KILLED;
}

void ReportLoss(const UnitGO& p_counter)
{
    const Unit& unit = *p_counter.unit;
    if (p_counter.surrendered)
        NotifyOwner(p_counter, NotificationTypes::UNIT_SURRENDERED, unit.IsCoreUnit);
    else if (!p_counter.convoyArrived && !p_counter.missileArrived)
        NotifyOwner(p_counter, MannerOfDeath(unit), unit.IsCoreUnit);
}

// Only equipment changes sides, and only a foreign army's.
void TakeAsBooty(const std::shared_ptr<Unit>& p_unit, Player& p_captor, bool p_sendRPC)
{
    Unit& unit = *p_unit;
    if (unit.Country == p_captor.Country || unit.IsFilterInfantry() || unit.IsCavalry)
        return;
    const bool isCampaign = CurrentMap().IsCampaign;
    // A campaign captor whose core units are at the limit is paid the unit's cost instead of
    // receiving it.
    if (isCampaign && p_captor.CountCurrCoreUnits() >= StaticClass::GetMaxCoreUnitsNumber(p_captor))
        return p_captor.AddMoney(unit.Cost, false);

    // The captor gets the same Unit object, not a copy, so its link to the dying counter and its
    // state from the old army are cleared before it is added.
    unit.unitGO = nullptr;
    unit.Hero = nullptr;
    unit.IsReserve = true;
    unit.XP = 0;
    unit.CurrHP = kHPWhenCaptured;
    unit.HasAttacked = false;
    unit.ActionPoints = 0;
    unit.IsCoreUnit = isCampaign && !p_captor.IsComputer;
    p_captor.AddUnit(p_unit, p_sendRPC);
    emit BoardEvents::Get().CoreUnitsChanged();
}

void CheckEventTrigger(const Unit& p_unit)
{
    // In a realtime multiplayer game only the master client raises these events, otherwise every
    // client would raise its own.
    if (StaticClass::IsRealtimeMultiplayer() && !StaticClass::IsMasterClient())
        return;
    // Loops over a copy, since a slot that answers the signal may change the map's list and
    // invalidate the iteration.
    for (const auto& event : std::vector(CurrentMap().Events)) {
        if (event->CheckType == CheckTypes::UNIT_DESTROYED && event->CheckUnitID == p_unit.ID)
            emit ModelEvents::Get().EventTriggered(event);
    }
}
} // namespace

void UnitGO::KillUnit(bool p_sendRPC, bool p_animateDeath)
{
    // Set before anything else, so that a call arriving while the steps below run returns at once
    // and no loss is counted twice.
    if (std::exchange(isDying, true))
        return;

    Player& owner = *unit->OwnerPlayer;
    // Noted before the removal, so the unselecting further down doesn't depend on what the removal
    // does to the selection.
    const bool wasSelected = MapGO::selectedUnitGO == this;
    emit BoardEvents::Get().UnitHoverEnded();
    if (!unit->IsDead)
        CountLoss(*this, owner);
    MapGO::RemoveFromBoard(*this, kDyingSeconds);
    if (unit->IsDead)
        return;

    if (p_sendRPC)
        TurnState::Execute_RPC(Rpc::kKillUnit, Rpc::kOthers, unit->ID, unit->OwnerName, p_animateDeath, surrendered);
    if (p_animateDeath && !tileGO->isInFogOfWar)
        emit BoardEvents::Get().EffectPlays(BoardEffect::Explosion, *tileGO);
    // Must come before TakeAsBooty, as must ReportLoss: both read IsCoreUnit as it was for the old
    // owner, and capture overwrites it.
    StrikeOffTheRolls(*this, owner);
    if (wasSelected && !owner.IsComputer) {
        RemoveFogOfWarAroundUnit();
        MapGO::UnselectUnit();
    }

    ReportLoss(*this);
    if (surrendered && captured) {
        TakeAsBooty(unit, *TurnState::currPlayer, p_sendRPC);
        emit BoardEvents::Get().ReserveChanged();
    }
    CheckEventTrigger(*unit);
    // Being captured alone decides this; a unit that surrendered without being captured is dead.
    unit->IsDead = !captured;
}
