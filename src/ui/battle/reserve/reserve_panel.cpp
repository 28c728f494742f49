/*
 * Lists the current side's reserve as slots and lets the player deploy, transfer, disband or
 * upgrade a unit. The handlers take the id from a slot and look the unit up afresh through
 * FindInReserve, which also checks the right to give orders. GetUnit drops the old choice, stores
 * the new one and prepares the spawning zone. The slots are rebuilt on signals, and also when
 * OnFrame finds that the choice has changed.
 */
#include "ui/battle/reserve/reserve_panel.h"

#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/input.h"
#include "engine/numerics.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "ui/battle/store/purchase_options.h"
#include "ui/battle/store/store.h"
#include "ui/panels/panel_kit.h"
#include "ui/panels/receiver_choice.h"

namespace {

Player& Us()
{
    return *TurnState::currPlayer;
}

// Waiting counts only where production takes time, and not in the editor: elsewhere a unit with 3
// turns to go is ready at once.
int TurnsLeft(const Unit& p_unit)
{
    return PlayerSettings::GetInstance().ProductionTakesTime && !MenuState::isEditor ? p_unit.TurnToProduce : 0;
}

// Null for an unknown id, for a unit no longer in reserve and for a player who may not give
// orders; the editor skips the last test.
std::shared_ptr<Unit> FindInReserve(int p_id)
{
    std::shared_ptr<Unit> unit = Us().FindUnit(p_id);
    return unit && unit->IsReserve && (MenuState::isEditor || MayGiveOrders()) ? unit : nullptr;
}

DeploySlot SlotOf(const Unit& p_unit)
{
    return {.id = p_unit.ID,
            .name = p_unit.GetUnitName(),
            .picture = StaticClass::GetUnitSprite(p_unit),
            .background = StaticClass::GetUnitBackground(p_unit, Us().Country),
            .insignia = p_unit.Lvl > 1 ? "UI/Ranks/Outline/" + QString::number(p_unit.Lvl) : QString(),
            .turnsLeft = TurnsLeft(p_unit),
            .options = FittedOptionPictures(p_unit),
            .abilities = AbilityPictures(p_unit),
            .isCore = p_unit.IsCoreUnit,
            .isSelected = &p_unit == DeploymentState::selectedUnit.get(),
            .canTransfer = !MenuState::isEditor && !p_unit.TileBuilding,
            .canUpgrade = !MenuState::isEditor};
}

// Only a unit that has seen no service gets its whole price back.
void Refund(const Unit& p_unit)
{
    // A unit costing 100 with 6 of 10 hit points is worth 60 and, being damaged, brings back 30;
    // its manpower is scaled but not halved. Experience by itself marks a unit as used only at
    // level 1. A MaxHP of 0 counts as full strength.
    const float strength = p_unit.MaxHP ? float(p_unit.CurrHP) / float(p_unit.MaxHP) : 1;
    const bool isUsed =
        p_unit.NumberOfTimesTheUnitMoved > 0 || (p_unit.XP >= 1 && p_unit.Lvl == 1) || p_unit.CurrHP != p_unit.MaxHP;
    Us().AddManpower(RoundHalfAway(strength * float(p_unit.manpowerCost)), false, false);
    Us().AddMoney(RoundHalfAway(strength * float(p_unit.Cost)) / (isUsed ? 2 : 1), true);
}

void DropChoice()
{
    DeploymentState::selectedUnit = nullptr;
    DeploymentState::countdownsData.clear();
    if (!MenuState::isEditor)
        MapGO::DestroyPotentialTilesAboveMap();
}

} // namespace

void ReservePanelGO::OnCreate()
{
    instance = this;
    selectedUnit = nullptr;
    UIManager::Register(BattlePanel::Reserve, this, {}, [this] { ManageReserveMenu(); });

    const BoardEvents* board = &BoardEvents::Get();
    connect(board, &BoardEvents::ReserveChanged, this, &ReservePanelGO::GenerateButtonsList);
    connect(&ModelEvents::Get(), &ModelEvents::UnitRedeployed, this, &ReservePanelGO::GenerateButtonsList);
    connect(board, &BoardEvents::NextUnitToDeployRequested, this, &ReservePanelGO::SelectNextUnitToDeploy);
    connect(board, &BoardEvents::ReserveEmptied, this, [this] { SetShown(false); });
    connect(board, &BoardEvents::CurrentPlayerChanged, this, [this] { SetShown(false); });
}

void ReservePanelGO::OnShow()
{
    GenerateButtonsList();
    UIManager::Close(BattlePanel::OrderOfBattle);
}

void ReservePanelGO::OnHide()
{
    if (selectedUnit)
        DropChoice();
    units.Clear();
}

void ReservePanelGO::OnFrame()
{
    if (Input::WasPressed(KeyCode::Mouse1) && !countdownsData.empty()) {
        countdownsData.clear();
        emit BoardEvents::Get().OverlayChanged(BoardOverlay::Reach);
    }
    // Catches a choice that changed without the slots being rebuilt, which would leave the wrong
    // one highlighted.
    if (_shownChoice != selectedUnit.get())
        GenerateButtonsList();
}

void ReservePanelGO::ManageReserveMenu()
{
    PlayClick();
    if (!MenuState::isEditor && !MayGiveOrders())
        return;
    if (ReceiverChoice::instance)
        ReceiverChoice::instance->Close();
    SetShown(!IsShown());
    if (MapGO::selectedUnitGO)
        MapGO::UnselectUnit();
}

void ReservePanelGO::OfferNewUnits()
{
    const auto isReady = [](const auto& p_unit) { return p_unit->IsReserve && TurnsLeft(*p_unit) == 0; };
    // ManageReserveMenu is a toggle, so it is called only while the panel is hidden, and only if
    // some reserve unit has no turns left to wait.
    if (!IsShown() && std::ranges::any_of(Us().ListOfUnits, isReady))
        ManageReserveMenu();
    emit BoardEvents::Get().ReserveChanged();
}

// The side's own list is sorted, and keeps that order; in a realtime room only what is shown is sorted, since the
// others' copies of the side keep the order they were given.
void ReservePanelGO::GenerateButtonsList()
{
    if (!IsShown())
        return;
    auto sorted = Us().ListOfUnits;
    StableSortBy(sorted, &Unit::TurnToProduce);
    if (!StaticClass::IsRealtimeMultiplayer())
        Us().ListOfUnits = sorted;
    std::vector<DeploySlot> rows;
    for (const auto& unit : sorted)
        if (unit->IsReserve)
            rows.push_back(SlotOf(*unit));
    units = std::move(rows);
    // Remembered for OnFrame, which would otherwise rebuild the slots on each frame after a new
    // choice.
    _shownChoice = selectedUnit.get();
}

void ReservePanelGO::GetUnit(int p_id)
{
    PlayClick();
    const std::shared_ptr<Unit> unit = FindInReserve(p_id);
    if (!unit)
        return;
    if (MapGO::selectedUnitGO)
        MapGO::UnselectUnit();
    // Must come before the new unit is stored, since it clears the stored choice along with the
    // old zone and countdowns.
    DropChoice();
    selectedUnit = unit;
    PrepareSpawningZone();
    GenerateButtonsList();
}

void ReservePanelGO::SelectNextUnitToDeploy()
{
    // Rebuilt first, so that a unit that has just left the reserve is not picked again. A hidden
    // panel has no slots, so nothing is chosen then.
    GenerateButtonsList();
    if (units.Count() > 0)
        GetUnit(units[0].id);
}

void ReservePanelGO::ManageTransferPanel(int p_id)
{
    PlayClick();
    const std::shared_ptr<Unit> unit = FindInReserve(p_id);
    if (!unit || !SlotOf(*unit).canTransfer)
        return;
    // The callback holds on to the unit but looks it up again, because by the time a receiver is
    // chosen it may have left the reserve or the player may have lost the right to give orders.
    ReceiverChoice::instance->Ask([unit](Player& p_receiver) {
        if (FindInReserve(unit->ID) != unit || !CheckRoomForTransfer(*unit, p_receiver))
            return;
        DropChoice();
        GiveUnit(unit, p_receiver, {});
    });
}

void ReservePanelGO::DisbandUnit(int p_id)
{
    PlayUISound("Unfield unit");
    const std::shared_ptr<Unit> unit = FindInReserve(p_id);
    if (!unit)
        return;
    // The editor may delete a kill goal and takes it off the map's list as well; in play this is
    // refused before anything is refunded or removed.
    if (MenuState::isEditor)
        CurrentMap().listOfUnitsThatNeedToBeKilled.erase(unit);
    else if (unit->IsKillGoal)
        return Toast("error-cannot delete kill goal");
    else
        Refund(*unit);

    ForgetPurchase(unit->Name);
    Us().RemoveUnit(*unit, true);
    DropChoice();
    UIManager::HideTooltip();
    MenuState::isEditor ? GenerateButtonsList() : AnnounceArmyChanged();
}

void ReservePanelGO::UpgradeUnit(int p_id)
{
    const std::shared_ptr<Unit> unit = FindInReserve(p_id);
    if (!unit || MenuState::isEditor || Us().IsComputer)
        return;
    // Its old zone would let the refitted unit deploy at once, and where its new kind may not.
    DropChoice();
    StoreGO::instance->OpenPanelInUpgradeMode(*unit);
}
