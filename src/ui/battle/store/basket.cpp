/*
 * Collects units for TurnState::currPlayer, checks them against limits and funds, and hands them
 * over to that player. Add makes a unit ready before storing it, and Duplicate goes through Add as
 * well. BuyAll charges without looking at the funds, so CheckAffordable has to be called before
 * it. Outside the editor, purchase limits are checked on entry with the basket counted in, and
 * BuyAll checks them again as each purchase is booked.
 */
#include "ui/battle/store/basket.h"

#include "content/unit_instancing.h"
#include "engine/numerics.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "ui/battle/store/pricing.h"
#include "ui/battle/store/purchase_options.h"
#include "ui/panels/panel_kit.h"

namespace {

constexpr int kPickedMorale = 85;
constexpr int kRecruitMorale = 75;
constexpr int kLargestID = 999'999'999;

Player& Buyer()
{
    return *TurnState::currPlayer;
}

// Training comes first and the current values are filled from the maxima afterwards, so a maximum
// changed by a level-up is carried over.
void MakeReady(Unit& o_unit)
{
    if (Buyer().HasActivePolicy(Policies::Army_training) && !o_unit.IsFilterBuilding() && o_unit.Lvl <= 1)
        TrainToLevel(o_unit, o_unit.Lvl + 1);
    o_unit.CurrAutonomy = o_unit.MaxAutonomy;
    o_unit.CurrHP = o_unit.MaxHP;
    o_unit.IsWinterSpecialized |= o_unit.IsCommander;
    // The air movement must be in MaxMP before CurrMP is filled and the sleep state is chosen
    // below.
    if (o_unit.IsParatrooper) {
        o_unit.Type = UnitType::kPlane;
        o_unit.IsDropable = true;
        o_unit.MaxMP = kByAir.movement;
    }
    o_unit.CurrMP = o_unit.MaxMP;
    o_unit.Morale = o_unit.IsEliteUnit || o_unit.IsPoliticalUnit ? kPickedMorale : kRecruitMorale;
    o_unit.AsleepState = o_unit.MaxMP == 0 ? AsleepStates::SLEEP : AsleepStates::NONE;
    // Catalogue units carry the ID of their kind, so without a new one two purchases of a kind
    // would share it.
    o_unit.GenerateNewID(-kLargestID, kLargestID);
}

void PayFor(const Unit& p_unit)
{
    Buyer().RemoveManpower(p_unit.manpowerCost, false);
    if (IsPaidInHQPoints(p_unit))
        Buyer().HighCommandPoints -= p_unit.Cost;
    else
        Buyer().RemoveMoney(p_unit.Cost, true);
    for (const auto& side : GameData::GetInstance().listOfPlayers)
        if (side->Country == p_unit.Country && p_unit.Country != Buyer().Country)
            PayLendLease(*side, p_unit);
}

} // namespace

int Basket::Total() const
{
    int total = 0;
    for (const auto& unit : _units)
        total += IsPaidInHQPoints(*unit) ? 0 : unit->Cost;
    return total;
}

int Basket::CountLimited(const QString& p_kindName) const
{
    return int(std::ranges::count_if(
        _units, [&](const auto& p_unit) { return p_unit->Name == p_kindName && p_unit->MaxPurchaseTime >= 1; }));
}

bool Basket::Add(const std::shared_ptr<Unit>& p_unit)
{
    if (p_unit->IsCommander && std::ranges::count(_units, p_unit->Name, &Unit::Name) > 0) {
        Toast("error-unit already in basket");
        return false;
    }
    // With a limit of 3, one bought and two in the basket, 1 + 2 < 3 fails and the unit is
    // refused.
    if (!MenuState::isEditor && !CheckPurchaseLimit(*p_unit, CountLimited(p_unit->Name)))
        return false;
    MakeReady(*p_unit);
    _units.push_back(p_unit);
    return true;
}

bool Basket::Duplicate(const Unit& p_unit)
{
    const std::shared_ptr<Unit> copy = StaticClass::CloneUnit(p_unit, true);
    copy->Cost += copy->ProgressiveCost * (Buyer().PurchasedUnits.ValueOr(copy->Name) +
                                           int(std::ranges::count(_units, copy->Name, &Unit::Name)));
    return Add(copy);
}

bool Basket::CheckAffordable() const
{
    const char* refusal = Buyer().MoneyAmount < Total() ? "error-purchase not enough money" : nullptr;
    int64_t manpower = 0;
    int64_t points = 0;
    for (auto unit = _units.begin(); unit != _units.end() && !refusal; ++unit) {
        manpower += (*unit)->manpowerCost;
        // Points are summed inside the condition, so only units paid for in points count: with 100
        // points, two commanders at 60 reach 120 and are refused.
        if (PlayerSettings::GetInstance().Manpower && manpower > Buyer().GetAvailableManpower())
            refusal = "error-purchase not enough manpower";
        else if (IsPaidInHQPoints(**unit) && (points += (*unit)->Cost) > Buyer().HighCommandPoints)
            refusal = "error-purchase not enough hq points";
    }
    if (refusal)
        Toast(refusal);
    return !refusal;
}

void Basket::BuyAll()
{
    // The list is taken out first, so a skipped unit does not go back into the basket.
    for (const auto& unit : std::exchange(_units, {})) {
        // Each purchase raises the count, so the basket is not added here: at a limit of 3 with 2
        // bought, the first of two passes and the second fails.
        if ((CurrentMap().IsCampaign && !CheckCoreLimit(*unit)) || !CheckPurchaseLimit(*unit))
            continue;
        ++Buyer().PurchasedUnits[unit->Name];
        if (PlayerSettings::GetInstance().ProductionTakesTime)
            unit->SetTurnToProduce();
        Buyer().AddUnit(unit, true);
        if (!MenuState::isEditor)
            PayFor(*unit);
    }
}

bool CheckPurchaseLimit(const Unit& p_unit, int p_inBasket)
{
    const bool isWithin =
        p_unit.MaxPurchaseTime < 1 || Buyer().PurchasedUnits.ValueOr(p_unit.Name) + p_inBasket < p_unit.MaxPurchaseTime;
    if (!isWithin)
        Toast("error-unit purchase limit reached", QString("(x%1).").arg(p_unit.MaxPurchaseTime));
    return isWithin;
}

bool CheckCoreLimit(const Unit& p_unit)
{
    // Asked before the unit is added, hence the strict comparison: a player already at the maximum
    // is refused.
    const bool isWithin =
        !p_unit.IsCoreUnit || Buyer().CountCurrCoreUnits() < StaticClass::GetMaxCoreUnitsNumber(Buyer());
    if (!isWithin)
        Toast("error-exceeding core unit limit");
    return isWithin;
}

void PayLendLease(Player& o_maker, const Unit& p_unit)
{
    Notification::Post(NotificationTypes::UNIT_PURCHASE, o_maker.Name, 0, 0, p_unit.Name, true)->SenderName =
        Buyer().Name;
    o_maker.AddMoney(Truncate(float(p_unit.Cost) * Player::UNIT_LEND_LEASE_COST_MODIFIER), true);
}
