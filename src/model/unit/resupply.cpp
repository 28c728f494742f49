/*
 * Prices and delivers healing, ammunition and fuel. The Resupply methods for each work out the
 * cost first, then check that something is lacking and that the side can pay, and only then take
 * the money, raise the figure and finish in FinishDelivery. Costs and deliveries use the same
 * helpers, HPToHeal and Refill, so a change to the amounts must stay in those helpers to keep the
 * two in step. Healing empties ActionPoints, which purchases require, so a unit that wants both
 * must refill before it heals.
 */
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/shares.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "model/unit/bands.h"

namespace {

// Shares of MaxHP that one healing restores, before policy and supply are counted: of 100 hit
// points a carrier regains 20 and a small ship 30.
constexpr float kCapitalShipHealing = 0.2f;
constexpr float kCruiserHealing = 0.25f;
constexpr float kSmallShipHealing = 0.3f;
constexpr float kFortHealing = 0.2f;
constexpr float kUsualHealing = 0.35f;

constexpr Band<float> kHPPriceByArmour[] = {{70, 3}, {50, 2.5f}, {30, 2}, {10, 1.5f}, {0, 1}};
constexpr float kFleetInBeingSurcharge = 0.25f;
constexpr float kCheapSuppliesDiscount = 0.5f;
constexpr int kAtomicBombPrice = 5000;

// The manpower for healing from nothing to full strength is the unit's own, divided by this.
constexpr float kBuildingManpowerDivisor = 10;
constexpr float kUsualManpowerDivisor = 4;

constexpr float kMaxTopUpWithHealing = 0.5f;
constexpr float kHPHealedPerXPLost = 10;
constexpr int kHealingMorale = 10;
constexpr int kRefillMorale = 2;

int MissingHP(const Unit& p_unit)
{
    // Not below zero even when CurrHP exceeds MaxHP, which HPToHeal relies on for a valid upper
    // limit.
    return std::max(0, Saturate(int64_t{p_unit.MaxHP} - p_unit.CurrHP));
}

int HPToHeal(const Unit& p_unit)
{
    return std::clamp(p_unit.GetHealableHP(), 0, MissingHP(p_unit));
}

float HealingRate(const Unit& p_unit)
{
    if (p_unit.IsFilterBoat()) {
        if (p_unit.IsCarrier || p_unit.NameHas(ExactWord::battle))
            return kCapitalShipHealing;
        return p_unit.NameHasAny(ExactWord::cruiser, ExactWord::dreadnought, ExactWord::coastal) ? kCruiserHealing
                                                                                                 : kSmallShipHealing;
    }
    if (p_unit.IsFilterBuilding() && (p_unit.Name == UnitNames::kBunker || p_unit.NameHas(NameWord::CoastalBattery)))
        return kFortHealing;
    return kUsualHealing;
}

float PricePerHP(const Unit& p_unit)
{
    if (p_unit.IsFilterBoat()) {
        if (p_unit.IsCarrier || p_unit.NameHas(NameWord::Battle))
            return 3;
        return p_unit.NameHasAny(NameWord::Cruiser, NameWord::Dreadnought) || p_unit.IsSubmarine || p_unit.IsDestroyer
                   ? 2
                   : 1.5f;
    }
    if (p_unit.IsFilterFighter())
        return p_unit.IsRecon ? 1.5f : 2;
    if (p_unit.IsFilterCAS())
        return 2.25f;
    if (p_unit.IsFilterBomber())
        return 2.5f;
    // Armour sets the price just for units that can move; immobile ones pay a flat 2.
    return p_unit.MaxMP > 0 ? ValueFor(kHPPriceByArmour, p_unit.Armour) : 2;
}

int PricePerRound(const Unit& p_unit)
{
    // Returns before the Blitzkrieg test, so the two policies do not combine on one gun.
    if (p_unit.IsFilterArtillery() && p_unit.OwnerHasPolicy(Policies::Artillery_barrage))
        return 3;
    const bool isFast = p_unit.HasMotorTransport() || p_unit.IsFilterTank() || p_unit.IsFilterCAS();
    return isFast && p_unit.OwnerHasPolicy(Policies::Blitzkrieg) ? 2 : 1;
}

// Cheap fuel is sold by the lot, and a part of one lot costs a whole one.
int LotsOf(int p_points, int p_lotSize)
{
    // Raises a small purchase to one full lot; beyond that, the count is rounded to the nearest
    // lot. In lots of 3, 1 point costs 1, 7 points cost 2 and 8 cost 3. Zero stays free.
    const int points = p_points > 0 ? std::max(p_points, p_lotSize) : p_points;
    return RoundHalfAway(static_cast<float>(points) / static_cast<float>(p_lotSize));
}

int Discounted(const Unit& p_unit, int p_cost)
{
    return p_unit.OwnerHasPolicy(Policies::Cheap_supplies) ? p_cost - ShareOf(p_cost, kCheapSuppliesDiscount) : p_cost;
}

int ShareOfMissing(float p_share, int p_capacity, int p_current)
{
    return RoundHalfAway(p_share * static_cast<float>(p_capacity - p_current));
}

// The points of ammunition or fuel that one refill brings.
int Refill(const Unit& p_unit, int p_capacity, int p_current)
{
    // With ComplexSupplies the refill is a share of what is lacking: at 50 percent supply, a unit
    // with 10 of 20 gets 5. Otherwise it is filled up. The limits below prevent overfilling and a
    // negative refill.
    const bool isPartial = PlayerSettings::GetInstance().ComplexSupplies;
    const int amount = isPartial ? ShareOfMissing(p_unit.SupplyPercentage / 100, p_capacity, p_current) : p_capacity;
    return std::max(0, std::min(amount, p_capacity - p_current));
}

void TopUp(int16_t& o_current, int p_capacity, float p_share)
{
    o_current = static_cast<int16_t>(std::min(p_capacity, o_current + ShareOfMissing(p_share, p_capacity, o_current)));
}

bool CanBuySupplies(const Unit& p_unit, int p_cost)
{
    // The owner is tested first because the money check reads through it.
    return p_unit.OwnerPlayer && p_unit.OwnerPlayer->MoneyAmount >= p_cost && !p_unit.IsDead &&
           p_unit.ActionPoints >= Unit::kActionPointsPerTurn && p_unit.SupplyPercentage != 0;
}

bool CanSpareManpower(const Player& p_side, int p_manpower)
{
    const PlayerSettings& settings = PlayerSettings::GetInstance();
    // Manpower limits healing only while both settings are on.
    return !settings.FiniteManpower || !settings.Manpower || p_side.ManpowerAvailable >= p_manpower;
}

void FinishDelivery(Unit& p_unit, int p_morale)
{
    p_unit.AddMorale(p_morale);
    emit ModelEvents::Get().SuppliesDelivered();
    p_unit.Sync();
}

} // namespace

int Unit::GetHealableHP() const
{
    const float rate = HealingRate(*this) * (OwnerHasPolicy(Policies::Improved_hospitals) ? 2.f : 1.f);
    const float supply = PlayerSettings::GetInstance().ComplexSupplies ? SupplyPercentage / 100 : 1.f;
    // A half goes to the even number: a quarter of 50 is 12.5 and gives 12. The result may exceed
    // the damage, which is why HPToHeal caps it.
    const int hp = RoundHalfEven(rate * static_cast<float>(MaxHP) * supply);
    return hp > MaxHP ? MissingHP(*this) : hp;
}

int Unit::GetResupplyHPCost() const
{
    // The steps build on each other. Healing worth 40 for infantry with transport but without
    // IsMotorized doubles to 80, Human_wave makes it 160, Fleet_in_being 200, and Cheap_supplies
    // halves it to 100.
    int cost = ShareOf(HPToHeal(*this), PricePerHP(*this));
    if (HasMotorTransport())
        cost = ShareOf(cost, IsMotorized ? 1.5f : 2);
    if (IsFilterArtillery() && OwnerHasPolicy(Policies::Artillery_barrage))
        AddSaturating(cost, cost);
    if (IsFilterInfantry() && OwnerHasPolicy(Policies::Human_wave))
        AddSaturating(cost, cost);
    if (OwnerHasPolicy(Policies::Fleet_in_being))
        AddSaturating(cost, ShareOf(cost, kFleetInBeingSurcharge));
    return Discounted(*this, cost);
}

int Unit::GetResupplyManpowerCost(int p_hpAmount) const
{
    // The test for a zero MaxHP guards the division below.
    if (CurrHP >= MaxHP || MaxHP == 0)
        return 0;
    // A request beyond the damage is cut to it. Healing 50 of 100 hit points with a manpowerCost
    // of 15000 takes 7500 / 4 = 1875 men, or 750 for a building.
    const float share = static_cast<float>(std::clamp(p_hpAmount, 0, MissingHP(*this))) / static_cast<float>(MaxHP);
    return Truncate(share * static_cast<float>(manpowerCost) /
                    (IsFilterBuilding() ? kBuildingManpowerDivisor : kUsualManpowerDivisor));
}

int Unit::GetResupplyAmmoCost() const
{
    if (PlayerSettings::GetInstance().IsInfiniteAmmoAndFuel)
        return 0;
    // A flat price that ignores rounds lacking, surcharges and discounts.
    if (HasABomb)
        return kAtomicBombPrice;

    // The factors multiply: a CAS unit short of 5 rounds under Blitzkrieg pays 2 * 5 * 2 = 20 when
    // the refill is complete.
    int cost = PricePerRound(*this) * Refill(*this, MaxAmmo, CurrAmmo);
    if (HasBombs || HasRockets || HasTorpedo || IsFilterBomber() || IsFilterCAS())
        cost *= 2;
    if (IsFilterAntitank() && OwnerHasPolicy(Policies::Improved_AP_shells))
        cost *= 3;
    return Discounted(*this, cost);
}

int Unit::GetResupplyFuelCost() const
{
    if (PlayerSettings::GetInstance().IsInfiniteAmmoAndFuel)
        return 0;

    int points = Refill(*this, MaxAutonomy, CurrAutonomy);
    // Doubles the price, not the fuel; ResupplyFuel works out the delivered amount on its own.
    if ((IsMechanized || IsFilterTank() || IsFilterCAS()) && OwnerHasPolicy(Policies::Blitzkrieg))
        points *= 2;
    // For 10 points a ship pays 3, a tank or a unit with motor transport 20, and the others 5.
    if (IsBoat())
        return Discounted(*this, LotsOf(points, 3));
    return Discounted(*this, HasMotorTransport() || IsTank() ? points * 2 : LotsOf(points, 2));
}

int Unit::GetResupplyAmmoAndFuelCost() const
{
    return GetResupplyFuelCost() + GetResupplyAmmoCost();
}

void Unit::ResupplyHP()
{
    // All three figures depend on CurrHP, so they are taken before anything changes.
    const int cost = GetResupplyHPCost();
    const int healed = HPToHeal(*this);
    const int manpower = GetResupplyManpowerCost(healed);
    // CanBuySupplies has to come before CanSpareManpower, because it is what establishes that
    // OwnerPlayer is set.
    if (CurrHP >= MaxHP || !CanBuySupplies(*this, cost) || !CanSpareManpower(*OwnerPlayer, manpower))
        return;

    // Healing brings some ammunition and fuel at no extra charge. The share equals the lost
    // strength, at most half: a unit at 80 percent gets a fifth of what it lacks, one at 30
    // percent gets half. It must be read before CurrHP rises.
    const float topUp = std::min(1 - GetHPPercent(), kMaxTopUpWithHealing);
    TopUp(CurrAmmo, MaxAmmo, topUp);
    TopUp(CurrAutonomy, MaxAutonomy, topUp);
    OwnerPlayer->RemoveMoney(cost, true);
    OwnerPlayer->RemoveManpower(manpower, false);
    CurrHP += healed;

    // Replacements are green.
    const int xpLost = RoundHalfAway(static_cast<float>(healed) / kHPHealedPerXPLost);
    // Healing 35 hit points costs 4 XP, as 3.5 rounds away from zero. AddXP stops at zero XP and
    // may lower the level, which can pull MaxHP and CurrHP down again. The steps are silent, so
    // the whole loss is reported once below.
    for (int i = 0; i < std::min<int>(xpLost, INT16_MAX); ++i)
        AddXP(-1, false, false);
    if (IsOnBoard())
        emit ModelEvents::Get().UnitXPChanged(*this, QString::number(-xpLost));

    // Healing takes the unit's whole turn.
    ActionPoints = 0;
    FinishDelivery(*this, kHealingMorale);
}

void Unit::ResupplyAmmo()
{
    const int cost = GetResupplyAmmoCost();
    if (HasResuppliedAmmo || CurrAmmo >= MaxAmmo || !CanBuySupplies(*this, cost))
        return;

    OwnerPlayer->RemoveMoney(cost, true);
    // Called with the same figures as in the cost method, so the amount delivered is the amount
    // paid for.
    CurrAmmo += Refill(*this, MaxAmmo, CurrAmmo);
    HasResuppliedAmmo = true;
    FinishDelivery(*this, kRefillMorale);
}

// Besides filling up fuel, this gives full movement back to a unit that has not moved this turn
// and was short of it. Units that cannot move are turned away.
void Unit::ResupplyFuel()
{
    const int cost = GetResupplyFuelCost();
    if (HasResuppliedFuel || MaxMP == 0 || CurrAutonomy >= MaxAutonomy || !CanBuySupplies(*this, cost))
        return;

    OwnerPlayer->RemoveMoney(cost, true);
    CurrAutonomy += Refill(*this, MaxAutonomy, CurrAutonomy);
    // The one point that rain takes is not a lack of fuel.
    if (!HasMoved && CurrMP < MaxMP - (TurnState::isRaining ? 1 : 0))
        CurrMP = MaxMP;
    HasResuppliedFuel = true;
    FinishDelivery(*this, kRefillMorale);
}

void Unit::ResupplyAmmoAndFuel()
{
    // Each part checks the money by itself, so when there is enough for just one, ammunition goes
    // first. Neither spends ActionPoints, so the first does not block the second.
    ResupplyAmmo();
    ResupplyFuel();
}
