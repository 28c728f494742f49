/*
 * Works out a unit's running cost. A rate comes from the custom value or from the unit's class,
 * its traits add to it, and policies can multiply it. GetUpkeepCost refreshes the rate first and
 * then the price, so neither needs to be current beforehand.
 */
#include "engine/numerics.h"
#include "model/player_settings.h"
#include "model/unit.h"
#include "model/unit/bands.h"

// Upkeep is reckoned in per cent of the unit's price.

namespace {

constexpr float kLeastUpkeep = 1;
constexpr float kCommanderUpkeep = 15;
constexpr float kReserveShare = 0.5f;

constexpr Band<float> kTankUpkeepByArmour[] = {{71, 5}, {51, 4.5f}, {31, 4}, {21, 3.5f}, {11, 3}, {0, 2.5f}};

// Traits add up: motorized engineers pay 1.5 + 2.5 = 4 on top of their base rate.
constexpr std::pair<bool Unit::*, float> kAdditions[] = {
    {&Unit::IsPoliticalUnit, 3},  {&Unit::IsCavalry, 2},     {&Unit::IsEngineers, 2.5f}, {&Unit::IsMountaineer, 1},
    {&Unit::IsParatrooper, 3.5f}, {&Unit::IsHorsed, 0.5f},   {&Unit::IsMotorized, 1.5f}, {&Unit::IsMechanized, 3},
    {&Unit::HasABomb, 50},        {&Unit::HasTorpedo, 0.5f}, {&Unit::HasDropTank, 0.5f}, {&Unit::HasBombs, 0.5f},
    {&Unit::HasRockets, 0.5f},
};

// The first match decides, so a name with both Garrison and Heavy pays 1, not 4 or 5.
float InfantryUpkeep(const Unit& p_unit)
{
    if (p_unit.NameHas(NameWord::Garrison))
        return kLeastUpkeep;
    if (p_unit.NameHas(NameWord::Heavy))
        return p_unit.HasMotorTransport() ? 5 : 4;
    if (p_unit.NameHasAny(NameWord::Nkvd, NameWord::Marines))
        return 4;
    if (p_unit.NameHasAny(NameWord::Commando, NameWord::Ranger, NameWord::Shock, NameWord::Grenadier))
        return 5;
    return kLeastUpkeep;
}

float ShipUpkeep(const Unit& p_unit)
{
    if (p_unit.IsCarrier)
        return 5;
    if (p_unit.NameHasAny(NameWord::Battle, NameWord::Dreadnought, NameWord::Heavy))
        return 4.75f;
    if (p_unit.NameHas(NameWord::Light))
        return 3.75f;
    if (p_unit.IsSubmarine)
        return 3.5f;
    return p_unit.IsDestroyer ? 3 : kLeastUpkeep;
}

// The infantry filter is checked before IsPlane, so infantry waiting to drop, whose Type is Plane,
// is still rated as infantry.
float ClassUpkeep(const Unit& p_unit)
{
    if (p_unit.IsFilterInfantry())
        return InfantryUpkeep(p_unit);
    if (p_unit.IsFilterBuilding())
        return p_unit.CoastalBattery || p_unit.NameHas(NameWord::Bunker) ? 1.5f : kLeastUpkeep;
    if (p_unit.IsFilterBoat())
        return ShipUpkeep(p_unit);
    if (p_unit.IsPlane())
        return p_unit.IsRecon ? 2.5f : 5;
    if (p_unit.IsTank())
        return ValueFor(kTankUpkeepByArmour, p_unit.Armour);
    return p_unit.IsArtillery() ? 3 : kLeastUpkeep;
}

} // namespace

void Unit::CalculateAndSetUpkeepValue()
{
    UpkeepValue = 0;
    if (CustomUpkeepValue < 0 || IsPartisans)
        return;

    // A positive custom value replaces only the class rate, so 6 on a motorized unit gives 7.5.
    // Zero means no custom value; a negative one has already ended in no upkeep.
    UpkeepValue = CustomUpkeepValue > 0 ? CustomUpkeepValue : ClassUpkeep(*this);
    for (const auto& [flag, addition] : kAdditions) {
        if (this->*flag)
            UpkeepValue += addition;
    }
    if (IsFilterAA() && OwnerHasPolicy(Policies::Superior_bombing_protection))
        UpkeepValue *= 2;
    // Discards everything reckoned above, so a commander pays 15 or, with the development
    // programme, 30.
    if (IsCommander && PlayerSettings::GetInstance().Policies)
        UpkeepValue = kCommanderUpkeep * (OwnerHasPolicy(Policies::Commanders_development_program) ? 2.f : 1.f);
}

int Unit::GetUpkeepCost(bool p_getReserveCost)
{
    CalculateAndSetUpkeepValue();
    if (UpkeepValue <= 0)
        return 0;

    CalculateAndSetUnitPrice();
    const float upkeep = UpkeepValue / 100 * static_cast<float>(Cost);
    // A rate of 4 on a price of 250 gives 10, or 5 in reserve; a reserve unit with TurnToProduce
    // left pays nothing.
    if (p_getReserveCost && IsReserve)
        return TurnToProduce != 0 ? 0 : RoundHalfEven(upkeep * kReserveShare);
    return RoundHalfEven(upkeep);
}
