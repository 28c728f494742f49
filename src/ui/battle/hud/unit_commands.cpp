/*
 * Carries out the orders that the player gives to the selected unit. Most of them pass through
 * TakeOrder, which asks IsOrderAllowed, clicks and hands back the counter; a null counter means
 * that the order is dropped without a sound. The method then changes the unit or its counter
 * directly, or emits a request signal for disbanding, redeploying and upgrading. Skipping,
 * renaming and opening the statistics ask only for CommandedUnit, so they also work while the unit
 * moves.
 */
#include "battlefield/board_events.h"
#include "battlefield/bridges.h"
#include "battlefield/map_go.h"
#include "localisation/localization_manager.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "ui/battle/hud/unit_orders.h"
#include "ui/battle/ui_manager.h"
#include "ui/confirmation.h"

namespace {
// The selected unit, if it may be given the order. Taking the order clicks.
UnitGO* TakeOrder(UnitOrder p_order)
{
    // A permitted order implies a selected unit with a hex, so callers need to test only the
    // returned pointer.
    if (!IsOrderAllowed(p_order))
        return nullptr;
    PlayClick();
    return MapGO::selectedUnitGO;
}

// Moves the counter back to prevTile, on the other machines by the remote call and here by hand.
// Undo may call it only after CanUndo has found that prevTile exists and has room.
void StepBack(UnitGO& p_counter)
{
    const Unit& unit = *p_counter.unit;
    TileGO& from = *p_counter.tileGO;
    TileGO& to = *p_counter.prevTile;
    TurnState::Execute_RPC(Rpc::kMoveUnit, Rpc::kOthers, from.tile->PosX, from.tile->PosY, unit.ID, unit.OwnerName,
                           to.tile->PosX, to.tile->PosY);

    // Planes and ground units have separate places on a hex. The member pointers pick the right
    // pair once, so the lines below serve both.
    const auto record = unit.IsPlane() ? &Tile::AirUnit : &Tile::GroundUnit;
    const auto slot = unit.IsPlane() ? &TileGO::airUnitGO : &TileGO::groundUnitGO;
    // The tile's record, the hex's slot and the counter's own tileGO must agree, so all are
    // changed together. One left behind would put the unit on two hexes, or on none.
    from.tile->*record = nullptr;
    from.*slot = nullptr;
    to.tile->*record = p_counter.unit;
    to.*slot = &p_counter;
    p_counter.tileGO = &to;

    UnitGO* leftBehind = unit.IsPlane() ? from.groundUnitGO : from.airUnitGO;
    // The unit on the other level of the hex may have been hidden under this one and is shown
    // again, but an undetected mine must not be given away.
    if (leftBehind && !leftBehind->IsUndetectedMine()) {
        leftBehind->SetShown(true);
        leftBehind->UpdateAllUnitsInfo();
    }
}

// Puts back the figures that the counter kept from before the move, and adds one action point.
// Sync comes last so that it follows all the changes.
void RestoreFigures(const UnitGO& p_counter)
{
    Unit& unit = *p_counter.unit;
    unit.CurrMP = p_counter.prevMP;
    unit.CurrHP = p_counter.prevHP;
    unit.HasMoved = false;
    unit.CurrAutonomy = p_counter.prevAutonomy;
    unit.AddRemoveActionPoints(1);
    unit.HasAttacked = p_counter.backupHasAttacked;
    unit.NumberOfTimesTheUnitMoved = p_counter.backupHowManyTimesUnitMoved;
    unit.NumberOfTilesMovedDuringCurrentTurn = p_counter.backupHowManyTimesTilesTheUnitMoved;
    unit.EntrenchmentLevel = p_counter.backupEntrenchmentLevel;
    unit.Sync();
}

// Covers again the hexes that the move uncovered, so that undoing a move leaves no scouting
// behind. Without fog of war there is nothing to cover.
void ForgetDiscoveries(const UnitGO& p_counter)
{
    if (!PlayerSettings::GetInstance().IsFogOfWar)
        return;
    for (TileGO* hex : p_counter.listOfNewlyDiscoveredTiles) {
        hex->SetFogOfWar();
        hex->tile->isVisible = false;
    }
}

void Deliver(UnitOrder p_order, Unit& p_unit)
{
    switch (p_order) {
    case UnitOrder::ResupplyHP: return p_unit.ResupplyHP();
    case UnitOrder::ResupplyAmmo: return p_unit.ResupplyAmmo();
    case UnitOrder::ResupplyFuel: return p_unit.ResupplyFuel();
    default: return p_unit.ResupplyAmmoAndFuel();
    }
}

void PlayDeliverySounds(UnitOrder p_order, const Unit& p_unit)
{
    const bool isOnFoot = p_unit.IsFilterInfantry() || p_unit.IsFilterArtillery();
    const bool isBoth = p_order == UnitOrder::ResupplyAmmoAndFuel;
    // Infantry and artillery on foot take ammunition without the sound of fuel; with motor
    // transport both are heard for the joint order. For fuel alone a unit that cannot move, with
    // MaxMP 0, stays silent.
    const bool poursFuel =
        isBoth ? p_unit.HasMotorTransport() || !(isOnFoot || p_unit.IsFilterAntitank())
               : p_order == UnitOrder::ResupplyFuel && p_unit.MaxMP > 0 && (p_unit.HasMotorTransport() || !isOnFoot);
    if (poursFuel)
        emit BoardEvents::Get().UnitSoundRequested(UnitSound::Interface, "Supply fuel");
    if (isBoth || p_order == UnitOrder::ResupplyAmmo)
        emit BoardEvents::Get().UnitSoundRequested(UnitSound::Interface, "Supply ammo");
}
} // namespace

void UIManager::Undo()
{
    UnitGO* counter = TakeOrder(UnitOrder::Undo);
    if (!counter)
        return;
    // StepBack still needs prevTile and the hex as the move left them. The unit is selected again
    // only at the end, when its place and figures are the old ones.
    StepBack(*counter);
    RestoreFigures(*counter);
    ForgetDiscoveries(*counter);
    counter->UpdateAllUnitsInfo();
    counter->SelectUnit(true);
}

void UIManager::Resupply(UnitOrder p_order)
{
    UnitGO* counter = TakeOrder(p_order);
    if (!counter)
        return;
    // The route is worked out before the delivery, because a land unit's supplies depend on it.
    counter->CalculateSupplyRoute(false);
    const int moneyBefore = TurnState::currPlayer->MoneyAmount;
    Deliver(p_order, *counter->unit);
    // A fall in the player's money is the sign that something was delivered; otherwise no sound is
    // played.
    if (TurnState::currPlayer->MoneyAmount < moneyBefore)
        PlayDeliverySounds(p_order, *counter->unit);
    counter->SelectUnit(false);
    EraseSupplyLine();
    HideTooltip();
}

void UIManager::EmbarkDisembark()
{
    const Handle<UnitGO> counter = TakeOrder(UnitOrder::Embark);
    if (!counter)
        return;
    const Unit& unit = *counter->unit;
    const QString& ground = counter->tileGO->tile->Type;
    const bool isAtQuay = ground == TileType::kHarbour && !unit.IsPlane();
    // A paratrooper at an airport goes by plane, even if a railroad is near.
    if (unit.IsParatrooper && ground == TileType::kAirport) {
        counter->EmbarkDisembarkPlane();
    } else if (isAtQuay && !unit.IsTrain && !unit.IsOnBoat) {
        counter->EmbarkDisembarkBoat(true);
    } else {
        // In a harbour the order goes round: on foot, by ship, by train.
        if (isAtQuay && unit.IsOnBoat)
            counter->EmbarkDisembarkBoat(true);
        // Away from a harbour this is the only step: in a city, for example, the same order boards
        // the train or leaves it.
        counter->EmbarkDisembarkTrain(true);
    }
}

void UIManager::BlowUpRepairBridge()
{
    if (UnitGO* counter = TakeOrder(UnitOrder::Bridge)) {
        BlowUpOrRepairBridge(*counter);
        MapGO::ClearTargetedUnits();
    }
}

void UIManager::DiveGoToSurface()
{
    if (UnitGO* counter = TakeOrder(UnitOrder::Dive))
        counter->DiveUndiveSubmarine(true);
}

void UIManager::DropParatroopers()
{
    if (UnitGO* counter = TakeOrder(UnitOrder::Drop)) {
        // Both are set before the drop: the plane has used its move, which also takes it out of
        // the cycling, and the drop cannot be undone.
        counter->unit->HasMoved = true;
        counter->canUndo = false;
        counter->DropParachutist(true);
    }
}

void UIManager::ManageUnitSleep()
{
    UnitGO* counter = TakeOrder(UnitOrder::Sleep);
    if (!counter)
        return;
    // A reference, so the switch writes straight into the unit. Repeated orders go from NONE to
    // SKIP to SLEEP and back to NONE; cycling passes over the unit in both middle states.
    AsleepStates& state = counter->unit->AsleepState;
    switch (state) {
    case AsleepStates::NONE: state = AsleepStates::SKIP; break;
    case AsleepStates::SKIP: state = AsleepStates::SLEEP; break;
    case AsleepStates::SLEEP: state = AsleepStates::NONE; break;
    }
    counter->UpdateAllUnitsInfo();
}

void UIManager::SkipUnit()
{
    if (UnitGO* counter = CommandedUnit()) {
        AsleepStates& state = counter->unit->AsleepState;
        // Unlike ManageUnitSleep this knows two outcomes: a skipped unit wakes, and a sleeping one
        // becomes skipped.
        state = state == AsleepStates::SKIP ? AsleepStates::NONE : AsleepStates::SKIP;
        counter->UpdateAllUnitsInfo();
    }
}

void UIManager::DisbandSelectedUnit()
{
    const Handle<UnitGO> counter = TakeOrder(UnitOrder::Disband);
    if (!counter)
        return;
    // The cycling keys still work under the question, and the answer must not fall on another unit.
    StaticClass::ShowConfirmationWindow(LocalizationManager::Translate("info-confirm disband unit"), [this, counter] {
        // Two empty handles are equal as well; ConfirmDisbandUnit then finds no unit to command
        // and does nothing.
        if (counter.Get() == MapGO::selectedUnitGO.Get())
            ConfirmDisbandUnit();
    });
}

void UIManager::ConfirmDisbandUnit()
{
    // Asked a second time because the turn or the unit's state may have changed while the question
    // was open.
    if (IsOrderAllowed(UnitOrder::Disband))
        emit DisbandRequested(*MapGO::selectedUnitGO->unit);
}

void UIManager::SendSelectedUnitBackToReserve()
{
    if (UnitGO* counter = TakeOrder(UnitOrder::ToReserve))
        emit RedeployRequested(*counter->unit);
}

void UIManager::OpenUpgradePanel_Button()
{
    if (UnitGO* counter = TakeOrder(UnitOrder::Upgrade)) {
        emit UpgradeRequested(*counter->unit);
    } else if (IsLocalHumanTurn() && !MapGO::selectedUnitGO) {
        PlayClick();
        ShowMessage(LocalizationManager::Translate("error-select unit first"));
    }
}

void UIManager::OpenUnitStatsPanel()
{
    PlayClick();
    if (UnitGO* counter = CommandedUnit())
        counter->OpenStatsMenu();
}

QString UIManager::RenameUnit(const QString& p_name)
{
    if (UnitGO* counter = CommandedUnit())
        counter->unit->ForcedCustomName = p_name;
    // The name is returned whether or not the new one was taken, so the caller can show what
    // really holds. For a unit that the player does not command this is the unchanged name.
    return MapGO::selectedUnitGO ? MapGO::selectedUnitGO->unit->GetUnitName() : QString();
}

void UIManager::UnselectUnit_Button()
{
    if (!TurnState::currPlayer->IsComputer)
        MapGO::UnselectUnit();
}
