/*
 * Works out what a unit costs in money and manpower, and the charges for veterancy and
 * redeployment that follow from the price. CalculateAndSetUnitPrice uses a custom price, the
 * commander formula or PriceFromStats, which starts from a base value, adds class terms and flat
 * extras, and then applies percentages. Manpower takes a separate path through ClassManpower and
 * reads no prices. GetVeterancyOptionCost reads baseUnitCost and GetRedeployCost reads Cost, so
 * the price has to be set before either is asked.
 */
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/shares.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "model/unit/bands.h"

#include <QDebug>

namespace {

constexpr int kMaxCommanderHQCost = 100;
// Lies about 147 million below the 32-bit maximum, which leaves the rounding after the cap room to
// go up.
constexpr int kMaxPrice = 2'000'000'000;
constexpr float kPrototypeSurcharge = 0.3f;
constexpr float kCarrierSurcharge = 1.2f;
constexpr float kSelfPropelledSurcharge = 0.5f;
constexpr float kRedeployShare = 0.1f;

// Both by soft damage.
constexpr Band<int> kArtilleryDamagePrice[] = {{35, 5}, {30, 4}, {25, 3}, {20, 2}};
constexpr Band<int> kBomberSurcharge[] = {{35, 50}, {30, 40}, {25, 30}, {20, 20}, {15, 10}, {0, 0}};

// Flags paired with flat sums that add up: a commander who is also a paratrooper pays 850 more.
constexpr std::pair<bool Unit::*, int> kExtras[] = {
    {&Unit::IsCommander, 800}, {&Unit::IsParatrooper, 50}, {&Unit::HasFlamethrower, 50},
    {&Unit::IsMineFlail, 50},  {&Unit::IsMissile, 150},    {&Unit::CanBeRefueledOnCarrier, 50},
};

// The veteran option, as a multiple of the price, by price.
constexpr Band<float> kVeteranInfantry[] = {{301, 2}, {201, 2.5f}, {100, 2}, {0, 3}};
constexpr Band<float> kVeteranEquipment[] = {{500, 2}, {300, 1}, {200, 2.5f}, {0, 3}};
constexpr Band<float> kVeteranOther[] = {{1000, 2}, {500, 3}, {300, 2}, {100, 3}, {0, 5}};
constexpr float kVeteranShip = 2;

constexpr Band<int> kTankManpowerByArmour[] = {{51, 10000}, {31, 7500}, {0, 5000}};
constexpr int kTanketteHP = 50;
constexpr int kFirstWarYear = 1939;
constexpr int kLastWarYear = 1945;

// It follows the purchases of the side whose turn it is, whoever owns the unit.
int64_t ProgressivePrice(const Unit& p_unit)
{
    const Player* buyer = TurnState::currPlayer;
    // Without a current player there are no purchases to count, so the surcharge is zero.
    if (p_unit.ProgressiveCost == 0 || !buyer)
        return 0;
    // Each earlier purchase of the same name adds ProgressiveCost once, so three at 20 add 60.
    // Widening before the multiplication keeps a large product from overflowing.
    return int64_t{buyer->PurchasedUnits.ValueOr(p_unit.Name)} * p_unit.ProgressiveCost;
}

int CommanderHQCost(const Unit& p_unit)
{
    // Abilities count double and armour once. Armour 10 with abilities of 20 costs 50; with
    // abilities of 60 the sum of 130 is cut to 100.
    const int abilities = p_unit.SoftDamage + p_unit.HardDamage + p_unit.AirDamage + StaticClass::RoundUp(p_unit.Range);
    return std::min(StaticClass::RoundUp(p_unit.Armour + 2 * abilities), kMaxCommanderHQCost);
}

int BaseValue(const Unit& p_unit)
{
    // Ships are weighted differently from the rest: armour counts 5 instead of 3, and autonomy a
    // fifth instead of half.
    if (p_unit.IsFilterBoat()) {
        return 2 * p_unit.BaseAirDamage + 30 * (p_unit.BaseVisibility + p_unit.Range) + 5 * p_unit.Armour +
               10 * p_unit.BaseMaxMP + p_unit.BaseMaxAutonomy / 5;
    }
    return 2 * p_unit.BaseAirDamage + 3 * p_unit.Armour + 8 * p_unit.BaseMaxMP + p_unit.BaseMaxAutonomy / 2 +
           40 * p_unit.Range + 10 * p_unit.BaseVisibility;
}

int ArtilleryPrice(const Unit& p_unit, int p_base)
{
    const int soft = p_unit.BaseSoftDamage;
    const int damage = soft + p_unit.BaseHardDamage;
    int price = p_base;
    // The damage table has no row below 20, so it may be consulted only from there on. Soft 20
    // with hard 10 adds 2 * 30 + 15 = 75, soft 15 with hard 10 adds 15 + 25 = 40, and soft 10 with
    // hard 10 adds 20.
    if (soft >= 20)
        price += ValueFor(kArtilleryDamagePrice, soft) * damage + 15;
    else
        price += soft >= 15 ? soft + damage : damage;

    // The surcharge is half of the price reached so far, damage terms included: 200 becomes 300.
    const bool isSelfPropelled = !p_unit.IsArmouredTrain && p_unit.MaxMP >= 2 && p_unit.IsTank();
    return isSelfPropelled ? price + TruncatedShareOf(price, kSelfPropelledSurcharge) : price;
}

int ShipPrice(const Unit& p_unit, int p_base)
{
    int price = p_base + 2 * p_unit.BaseHardDamage + (p_unit.CanCatapultPlanes ? 50 : 0);
    // Submarines leave early: they pay 50 for radar instead of 100 and nothing for sonar.
    if (p_unit.IsSubmarine)
        return price + (p_unit.IsRADAR ? 50 : 0);

    price += (p_unit.HasSonar ? 50 : 0) + (p_unit.IsRADAR ? 100 : 0);
    if (p_unit.IsPatrolBoat)
        return price;
    // Here the share is the whole new price, not an addition: 500 becomes 400. The coastal and
    // battle surcharges below are taken from p_base, so the sums for radar and sonar do not raise
    // them.
    if (p_unit.IsDestroyer || p_unit.NameHas(NameWord::Destroyer))
        return TruncatedShareOf(price, 0.8f);
    if (p_unit.NameHas(NameWord::Coastal))
        return price + TruncatedShareOf(p_base, 0.3f);
    if (p_unit.NameHas(NameWord::Battle))
        return price + TruncatedShareOf(p_base, 0.7f);
    return price;
}

int ClassPrice(const Unit& p_unit, int p_base)
{
    if (p_unit.IsFilterArtillery())
        return ArtilleryPrice(p_unit, p_base);
    if (p_unit.IsFilterBoat())
        return ShipPrice(p_unit, p_base);
    const int armed = p_base + p_unit.BaseSoftDamage + p_unit.BaseHardDamage;
    // Air damage already counts double in the base value, so a bomber pays for it three times
    // over.
    if (p_unit.IsFilterBomber())
        return armed + p_unit.BaseAirDamage + ValueFor(kBomberSurcharge, p_unit.BaseSoftDamage);
    return armed + (p_unit.HasSonar ? 50 : 0);
}

int PriceFromStats(const Unit& p_unit)
{
    // Kept apart from the price because the carrier surcharge is a share of the base value alone.
    const int base = BaseValue(p_unit);
    int price = ClassPrice(p_unit, base);
    for (const auto& [flag, extra] : kExtras) {
        if (p_unit.*flag)
            price += extra;
    }
    if (p_unit.IsCarrier)
        price += TruncatedShareOf(base, kCarrierSurcharge);
    if (p_unit.IsPlane())
        price += p_unit.IsRecon ? 50 : 100;
    // Stands after the flat extras so that the 30 percent covers them too: 1000 becomes 1300. The
    // progressive part is added later and is not scaled.
    if (p_unit.IsPrototype)
        price += TruncatedShareOf(price, kPrototypeSurcharge);
    // The sum is made in 64 bits, narrowed, capped and only then rounded; capping later would let
    // the rounding start from a higher figure.
    return StaticClass::RoundUp(std::min(Saturate(price + ProgressivePrice(p_unit)), kMaxPrice));
}

int PlaneManpower(const Unit& p_unit)
{
    if (p_unit.IsFilterBomber())
        return p_unit.NameHas(ExactWord::alloon) ? 500 : 3000;
    if (p_unit.IsFilterCAS())
        return 2000;
    return p_unit.IsFilterFighter() ? 1000 : 0;
}

int InfantryManpower(const Unit& p_unit)
{
    // Must come before the movement test, or mines and partisans that cannot move would cost 500
    // men.
    if (p_unit.IsMine || p_unit.IsPartisans)
        return 0;
    if (p_unit.MaxMP == 0)
        return 500;
    if (p_unit.IsCommander)
        return 100;
    if (p_unit.NameHasAny(ExactWord::Militia, ExactWord::Conscript))
        return 5000;
    if (p_unit.NameHas(NameWord::Garrison))
        return 2500;
    if (p_unit.NameHas(NameWord::LightInfantry))
        return 13000;
    return p_unit.NameHas(ExactWord::AT_infantry) ? 5000 : 15000;
}

int ShipManpower(const Unit& p_unit)
{
    if (p_unit.IsDestroyer)
        return 3000;
    if (p_unit.IsSubmarine || p_unit.IsPatrolBoat)
        return 1000;
    if (p_unit.IsCarrier)
        return 10000;
    if (p_unit.NameHas(ExactWord::light_cruiser))
        return 5000;
    if (p_unit.NameHas(ExactWord::heavy_cruiser))
        return 7500;
    return p_unit.NameHas(ExactWord::attle) ? 10000 : 5000;
}

// The hit points the unit was built with: its levels add to them, and its crew stays as it was.
int KindHP(const Unit& p_unit)
{
    // A BaseMaxHP of zero counts as not filled in, and MaxHP stands in for it.
    return p_unit.BaseMaxHP != 0 ? p_unit.BaseMaxHP : p_unit.MaxHP;
}

int ClassManpower(const Unit& p_unit)
{
    // Paratroopers are kept out so that they reach the infantry figures when their filter class is
    // infantry.
    if (p_unit.IsPlane() && !p_unit.IsParatrooper)
        return PlaneManpower(p_unit);
    if (p_unit.IsFilterInfantry())
        return InfantryManpower(p_unit);
    // Comparing KindHP instead of MaxHP keeps a 50 hit point tank at 2500 men after its levels
    // have raised the maximum.
    if (p_unit.IsFilterTank())
        return KindHP(p_unit) == kTanketteHP ? 2500 : ValueFor(kTankManpowerByArmour, p_unit.Armour);
    if (p_unit.IsFilterBoat())
        return ShipManpower(p_unit);
    if (p_unit.IsFilterAA() || p_unit.IsFilterArtillery() || p_unit.IsFilterAntitank())
        return p_unit.MaxMP > 1 ? 5000 : 3000;
    return 0;
}

bool IsOfAWartimeSeaPower(const Unit& p_unit)
{
    // The content editors price ships without any map.
    const auto& map = GameData::GetInstance().map;
    // The map is tested before its date is read, so no map means no wartime halving. Both end
    // years count as war years.
    return (p_unit.Country == Countries::kUSA || p_unit.Country == Countries::kGreatBritain) && map &&
           map->Date.Year() >= kFirstWarYear && map->Date.Year() <= kLastWarYear;
}

float VeteranFactor(const Unit& p_unit)
{
    // The factor depends on the price itself: infantry priced at 250 falls in the row that starts
    // at 201 and pays 2.5 times that, 625.
    if (p_unit.IsInfantry())
        return ValueFor(kVeteranInfantry, p_unit.baseUnitCost);
    if (p_unit.IsArtillery() || p_unit.IsAA() || p_unit.IsTank() || p_unit.IsPlane())
        return ValueFor(kVeteranEquipment, p_unit.baseUnitCost);
    return p_unit.IsBoat() ? kVeteranShip : ValueFor(kVeteranOther, p_unit.baseUnitCost);
}

} // namespace

void Unit::CalculateAndSetUnitPrice()
{
    // A custom cost replaces the whole calculation, but the progressive surcharge still comes on
    // top. Zero means that none is set.
    if (CustomCost != 0)
        Cost = baseUnitCost = Saturate(CustomCost + ProgressivePrice(*this));
    else if (IsCommander && PlayerSettings::GetInstance().Policies)
        Cost = CommanderHQCost(*this);
    else
        Cost = baseUnitCost = PriceFromStats(*this);
}

void Unit::CalculateAndSetManpowerCost()
{
    // Zero means that no custom figure is set, so a negative one is the way to ask for a unit that
    // costs no men.
    if (CustomManpowerCost != 0) {
        manpowerCost = std::max(0, CustomManpowerCost);
        return;
    }
    manpowerCost = ClassManpower(*this);
    // Applies to class figures alone, since a custom figure has already returned: 10000 men become
    // 5000.
    if (IsFilterBoat() && IsOfAWartimeSeaPower(*this))
        manpowerCost /= 2;
}

int Unit::GetVeterancyOptionCost() const
{
    // A zero base price is logged and yields a cost of 0.
    if (baseUnitCost == 0) {
        qDebug().noquote() << "No base unit cost set up for" << Name;
        return 0;
    }
    return ShareOf(baseUnitCost, VeteranFactor(*this));
}

int Unit::GetRedeployCost() const
{
    return ShareOf(Cost, kRedeployShare);
}
