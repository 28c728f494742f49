/*
 * Lists the current player's fielded units, and lets the player sort, filter, select, supply,
 * disband, redeploy and transfer them. Changes to the filter, the search or a switch go through
 * GenerateAllSlots, which sorts and then shows, while events from the board only show the rows
 * again. Orders from the rows carry a unit's ID, which OurUnit turns into a unit that may be
 * commanded now. Orders that wait for a confirmation or for the choice of a receiver check this
 * again when the answer comes.
 */
#include "ui/panels/order_of_battle.h"

#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/numerics.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "ui/confirmation.h"
#include "ui/panels/panel_kit.h"
#include "ui/panels/receiver_choice.h"
#include "ui/panels/unit_classes.h"

namespace {

constexpr float kGlideSeconds = 0.3f;
constexpr float kFocusDiscount = 0.25f;
constexpr float kDisbandRefund = 0.5f;

Player& Us()
{
    return *TurnState::currPlayer;
}

// Health as a share of the maximum, 50 of 200 being 0.25. A unit with a maximum of 0 counts as 0,
// which avoids a division by zero.
float Strength(const Unit& p_unit)
{
    return p_unit.MaxHP ? float(p_unit.CurrHP) / float(p_unit.MaxHP) : 0;
}

// Other code here relies on this check before it follows the owner or the unitGO: SlotOf needs the
// first, HasNeighbour the second.
bool IsFielded(const Unit& p_unit)
{
    return !p_unit.IsDead && !p_unit.IsReserve && p_unit.OwnerPlayer && p_unit.unitGO;
}

// A unit in the middle of its walk is left alone.
bool IsAtOurDisposal(const Unit& p_unit)
{
    // IsFielded must stand before the last test, which follows the unitGO.
    return MayGiveOrders() && IsFielded(p_unit) && p_unit.OwnerPlayer == &Us() && !p_unit.unitGO->isMoving;
}

// After the click.
std::shared_ptr<Unit> OurUnit(int p_id)
{
    // The click sounds even if the order is then refused. Callers must expect null, for an unknown
    // ID as well as for a unit that cannot take orders now.
    PlayClick();
    std::shared_ptr<Unit> unit = Us().FindUnit(p_id);
    return unit && IsAtOurDisposal(*unit) ? unit : nullptr;
}

bool HasNeighbour(const Unit& p_unit, const std::function<bool(const Player&)>& p_isOwnedBy)
{
    return std::ranges::any_of(p_unit.unitGO->tileGO->tile->neighbours, [&](const Tile* p_next) {
        const auto& other = p_next->GroundUnit ? p_next->GroundUnit : p_next->AirUnit;
        return other && other->OwnerPlayer && p_isOwnedBy(*other->OwnerPlayer);
    });
}

// What a focus policy took off the price is not paid back.
void Refund(Unit& o_unit)
{
    const std::pair<Policies::Type, bool> focuses[] = {
        {Policies::Infantry_focus, o_unit.IsFilterInfantry()},
        {Policies::Armoured_focus, o_unit.IsTank()},
        {Policies::Air_focus, o_unit.IsPlane()},
        {Policies::Guns_focus, o_unit.IsArtillery() || o_unit.IsAA()},
        {Policies::Naval_focus, o_unit.IsBoat()},
    };
    // Lowers the cost on the unit itself, so this is meant for a unit that is about to be removed.
    // If more than one focus applies, each takes its quarter off what the one before left.
    for (const auto& [policy, applies] : focuses)
        if (applies && Us().HasActivePolicy(policy))
            o_unit.Cost -= RoundHalfEven(float(o_unit.Cost) * kFocusDiscount);
    // A cost of 200 bought under a focus counts as 150; at half strength, half of that share is
    // paid back, 37.5, rounded to 38. Manpower returns in full proportion to strength, without the
    // halving.
    Us().AddMoney(RoundHalfAway(Strength(o_unit) * float(o_unit.Cost) * kDisbandRefund), true);
    Us().AddManpower(RoundHalfAway(Strength(o_unit) * float(o_unit.manpowerCost)), false, true);
}

// The unit must have an owner, which ShowUnits makes sure of through IsFielded. A unit with no
// movement points at all cannot be redeployed, and one that has spent action points cannot be
// transferred.
OOBSlot SlotOf(const Unit& p_unit)
{
    return {.id = p_unit.ID,
            .name = p_unit.GetUnitName(),
            .picture = StaticClass::GetUnitSprite(p_unit),
            .background = StaticClass::GetUnitBackground(p_unit, p_unit.OwnerPlayer->Country),
            .experience = Text("history-xp") + QString::number(p_unit.XP),
            .rank = Text("history-rank") + QString::number(p_unit.Lvl),
            .health = Text("txt-health") + QString("%1/%2").arg(p_unit.CurrHP).arg(p_unit.MaxHP),
            .strength = Strength(p_unit),
            .hero = p_unit.Hero ? p_unit.Hero->Name : QString(),
            .isCore = p_unit.IsCoreUnit,
            .autoSupplies = p_unit.AutoSupplies,
            .canRedeploy = p_unit.MaxMP != 0,
            .canTransfer = p_unit.ActionPoints >= Unit::kActionPointsPerTurn};
}

} // namespace

void OrderOfBattleGO::OnCreate()
{
    instance = this;
    UIManager::Register(BattlePanel::OrderOfBattle, this, {}, [this] { ManageOOB(); });
    connect(UIManager::instance, &UIManager::DisbandRequested, this, &OrderOfBattleGO::DisbandUnit);
    connect(UIManager::instance, &UIManager::RedeployRequested, this, &OrderOfBattleGO::RedeployUnit);
    // The entry for all units comes first, so the filter's numbers are one ahead of the indices of
    // kUnitClasses.
    filterNames = QStringList(Text("oob-all")) + UnitClassNames();

    const BoardEvents* board = &BoardEvents::Get();
    // The rows belong to whoever is the current player, so they must not outlast a change of
    // player.
    connect(board, &BoardEvents::CurrentPlayerChanged, this, &OrderOfBattleGO::CloseOOB);
    connect(board, &BoardEvents::SelectedUnitShown, this, &OrderOfBattleGO::ShowUnits);
    connect(board, &BoardEvents::SelectionCleared, this, &OrderOfBattleGO::ShowUnits);
    connect(&ModelEvents::Get(), &ModelEvents::UnitRedeployed, this, &OrderOfBattleGO::ShowUnits);
}

void OrderOfBattleGO::OnShow()
{
    offersCoreFilter = CurrentMap().IsCampaign;
    offersUpkeepSort = PlayerSettings::GetInstance().Upkeep;
    autoSuppliesForAll = Us().OOBautoSupplies;
    GenerateAllSlots();
    UIManager::Close(BattlePanel::Reserve);
}

void OrderOfBattleGO::OnHide()
{
    if (ReceiverChoice::instance)
        ReceiverChoice::instance->Close();
}

void OrderOfBattleGO::ManageOOB()
{
    PlayClick();
    if (!IsHumanInCharge() || !CheckLocalTurn())
        return;
    // A choice of receiver still open belongs to an earlier order, so it is closed whether the
    // panel opens or shuts.
    ReceiverChoice::instance->Close();
    SetShown(!IsShown());
}

bool OrderOfBattleGO::PassesFilter(const Unit& p_unit) const
{
    // 0 lets every unit pass; 3 stands for the class at index 2.
    return filter == 0 || p_unit.FilterType == kUnitClasses[filter - 1].filter;
}

void OrderOfBattleGO::SetFilter(int p_filter)
{
    PlayClick();
    // Keeps the index below within kUnitClasses, whatever number comes in.
    filter = std::clamp(p_filter, 0, int(kUnitClasses.size()));
    UIManager::instance->orderOfBattleFilter = filter == 0 ? QString() : QString(kUnitClasses[filter - 1].filter);
    GenerateAllSlots();
}

void OrderOfBattleGO::SetSearch(const QString& p_text)
{
    search = p_text;
    GenerateAllSlots();
}

void OrderOfBattleGO::Flip(Observed<bool>& o_switch)
{
    PlayClick();
    o_switch = !o_switch;
    GenerateAllSlots();
}

void OrderOfBattleGO::GenerateAllSlots()
{
    // While the panel is hidden nothing is sorted or shown; a changed filter or switch takes
    // effect when OnShow calls this again.
    if (IsShown())
        SortUnits();
    ShowUnits();
}

// The side's own list is sorted, so the order is also that of its saves and of cycling through its units. In a
// realtime room the others' copies of the side keep the order they have, so there only the panel's rows are sorted.
void OrderOfBattleGO::SortUnits() const
{
    if (!StaticClass::IsRealtimeMultiplayer())
        Us().ListOfUnits = SortedUnits();
}

std::vector<std::shared_ptr<Unit>> OrderOfBattleGO::SortedUnits() const
{
    // A copy of the shared pointers, so the side's own list is untouched until SortUnits assigns
    // the result.
    auto list = Us().ListOfUnits;
    // Weakest units first. This switch wins over the upkeep one, which puts the dearest first;
    // with neither, commanders lead, followed by higher cost and then more experience. The sorts
    // are stable, so equal units keep the order they had.
    if (sortsByHealth)
        StableSortBy(list, [](const auto& p_unit) { return Strength(*p_unit); });
    else if (sortsByUpkeep)
        StableSortBy(
            list, [](const auto& p_unit) { return p_unit->GetUpkeepCost(false); }, std::greater());
    else
        StableSortBy(
            list, [](const auto& p_unit) { return std::tuple(p_unit->IsCommander, p_unit->Cost, p_unit->XP); },
            std::greater());
    return list;
}

void OrderOfBattleGO::ShowUnits()
{
    if (!IsShown())
        return;
    std::vector<OOBSlot> rows;
    // Outside a realtime room the list was put in order by SortUnits, so a refresh after an event
    // does not reorder it. The search ignores case, and an empty one lets each name pass.
    for (const auto& unit : StaticClass::IsRealtimeMultiplayer() ? SortedUnits() : Us().ListOfUnits)
        if (IsFielded(*unit) && PassesFilter(*unit) && (unit->IsCoreUnit || !showsOnlyCore) &&
            unit->GetUnitName().contains(search, Qt::CaseInsensitive))
            rows.push_back(SlotOf(*unit));
    units = std::move(rows);
    ShowSelectedUnitInOOB();
}

void OrderOfBattleGO::ShowSelectedUnitInOOB()
{
    const UnitGO* selected = MapGO::selectedUnitGO;
    // The selected unit may be filtered out or belong to someone else. No row is marked then,
    // which -1 stands for.
    const auto row = selected ? std::ranges::find(units, selected->unit->ID, &OOBSlot::id) : units.end();
    selectedRow = row == units.end() ? -1 : int(row - units.begin());
}

void OrderOfBattleGO::SelectUnit(int p_id)
{
    ReceiverChoice::instance->Close();
    const auto unit = OurUnit(p_id);
    if (!unit)
        return;
    UnitGO& counter = *unit->unitGO;
    // For a side played by the computer only the camera moves; nothing is selected or highlighted.
    if (!Us().IsComputer) {
        // The counter can be hidden while the other of the air and ground layers is on view. The
        // layer is switched before the selection, so that the selected counter can be seen.
        if (!counter.IsShown()) {
            InterfaceState::showAirUnit = !InterfaceState::showAirUnit;
            MapGO::ShowHideAirGroundUnit(false);
        }
        counter.SelectUnit(true);
        emit BoardEvents::Get().HexHighlighted(*counter.tileGO);
    }
    emit BoardEvents::Get().CameraGlideRequested(counter.tileGO->position, kGlideSeconds);
}

void OrderOfBattleGO::ManageAutoSupplies(int p_id)
{
    if (const auto unit = OurUnit(p_id)) {
        unit->AutoSupplies = !unit->AutoSupplies;
        unit->Sync();
    }
    // Runs after a refused order too, so the row shows the unit's real setting.
    ShowUnits();
}

void OrderOfBattleGO::ManageAutoSuppliesForAll_Toggle()
{
    PlayClick();
    if (!MayGiveOrders())
        return;
    // The new value is kept with the player as well, and OnShow reads it from there the next time.
    autoSuppliesForAll = Us().OOBautoSupplies = !autoSuppliesForAll;
    for (const auto& unit : Us().ListOfUnits) {
        // Only the class filter narrows this. Units hidden by the search or the core switch, and
        // those in reserve, are changed too. Units that already have the setting are skipped and
        // not synced.
        if (PassesFilter(*unit) && unit->AutoSupplies != autoSuppliesForAll) {
            unit->AutoSupplies = autoSuppliesForAll;
            unit->Sync();
        }
    }
    GenerateAllSlots();
}

void OrderOfBattleGO::Disband(int p_id)
{
    if (const auto unit = OurUnit(p_id))
        DisbandUnit(*unit);
}

void OrderOfBattleGO::DisbandUnit(Unit& p_unit)
{
    // Needed although Disband has checked already, because the UIManager's signal leads here
    // directly.
    if (!IsAtOurDisposal(p_unit))
        return;
    // Any neighbour of another faction prevents disbanding, even one that is not at war with us.
    // Redeploying is stopped only by neighbours at war.
    if (HasNeighbour(p_unit, [](const Player& p_owner) { return p_owner.Faction != Us().Faction; }))
        return Toast("error-disband unit enemies around");

    // Holds the unit until the end of the method, since RemoveUnit drops it from its owner's list
    // while it is still in use here.
    const std::shared_ptr<Unit> unit = p_unit.shared_from_this();
    // The selection is cleared while the counter is still on the board, so it does not point to a
    // removed one.
    if (MapGO::selectedUnitGO == unit->unitGO)
        MapGO::UnselectUnit();
    MapGO::RemoveFromBoard(*unit->unitGO);
    PlayUISound("Unfield unit");
    // Has to precede RemoveUnit, as it reads the unit's strength and cost.
    Refund(*unit);
    // Tells the other players to remove the unit too, by its ID and owner's name.
    TurnState::Execute_RPC(Rpc::kKillUnit, Rpc::kOthers, unit->ID, unit->OwnerName, false, false);
    ForgetPurchase(unit->Name);
    Us().RemoveUnit(*unit, true);

    ShowUnits();
    AnnounceArmyChanged();
    MapGO::ClearCommanderTiles();
}

void OrderOfBattleGO::Redeploy(int p_id)
{
    if (const auto unit = OurUnit(p_id); unit && unit->MaxMP != 0)
        RedeployUnit(*unit);
}

void OrderOfBattleGO::RedeployUnit(Unit& p_unit)
{
    if (!IsAtOurDisposal(p_unit))
        return;
    const int price = p_unit.GetRedeployCost();
    const Player* landlord = p_unit.unitGO->tileGO->tile->terrainOwner;
    // The price is checked first, then the ground the unit stands on, then its neighbours, and
    // only the first obstacle is reported. A tile without an owner is no obstacle.
    if (Us().MoneyAmount < price)
        return Toast("error-not enough funds redeploy", QString::number(price));
    if (landlord && Us().IsAtWarWith(*landlord))
        return Toast("error-redeploy unit enemy territory");
    if (HasNeighbour(p_unit, [](const Player& p_owner) { return p_owner.IsAtWarWith(Us()); }))
        return Toast("error-redeploy unit enemies around");

    // The callback shares ownership of the unit, so the unit still exists when the answer comes.
    StaticClass::ShowConfirmationWindow(Text("confirmation-redeploy unit") + QString::number(price),
                                        [unit = p_unit.shared_from_this()] {
                                            // The turn may have passed or the unit may have been
                                            // lost while the window was open.
                                            if (!IsAtOurDisposal(*unit))
                                                return;
                                            unit->RedeployUnit(true, true);
                                            PlayUISound("Unfield unit");
                                        });
}

void OrderOfBattleGO::ManageTransferPanel(int p_id)
{
    // The receiver is picked later, so the unit is held by the callback and TransferUnit checks it
    // afresh.
    if (const auto unit = OurUnit(p_id))
        ReceiverChoice::instance->Ask([this, unit](Player& p_receiver) { TransferUnit(unit, p_receiver); });
}

void OrderOfBattleGO::TransferUnit(const std::shared_ptr<Unit>& p_unit, Player& p_receiver)
{
    if (!IsAtOurDisposal(*p_unit))
        return;
    // A unit that has spent some of its action points this turn has to stay. The row's canTransfer
    // flag follows the same rule.
    if (p_unit->ActionPoints < Unit::kActionPointsPerTurn)
        return Toast("error-transfer unit no aps");
    if (!CheckRoomForTransfer(*p_unit, p_receiver))
        return;
    // The unit is handed over on the tile where it stands. The sprite is set only afterwards, when
    // the transfer is done.
    GiveUnit(p_unit, p_receiver, p_unit->unitGO->tileGO->position);
    p_unit->unitGO->SetSprite();
    // Sorts and shows again, since the side's list may have changed with the transfer.
    GenerateAllSlots();
}
