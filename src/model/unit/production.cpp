/*
 * Sets how many turns a unit takes to build, upgrade or redeploy. SetTurnToProduce takes a custom
 * or class figure, applies the unit's options, adds shipping, applies policies outside the editor
 * and clamps the result to a byte of at least 1. The order matters, because doublings, additions
 * and integer halvings give other results when swapped. SetRedeploymentTime writes the same
 * TurnToProduce field, so the later of the two calls wins, while GetUpgradeTurnProduction just
 * returns its answer.
 */
#include "model/menu_state.h"
#include "model/player.h"
#include "model/turn_state.h"
#include "model/unit.h"

#include <algorithm>

namespace {

// Each row that fits halves the time again, so a unit that meets two rows under held policies goes
// from 5 to 2 to 1.
constexpr std::pair<Policies::Type, bool (Unit::*)() const> kHalvingPolicies[] = {
    {Policies::Construction_engineering, &Unit::IsFilterBuilding},
    {Policies::Recruitment_boost_infantry, &Unit::IsFilterInfantry},
    {Policies::Recruitment_boost_armoured, &Unit::IsTank},
    {Policies::Recruitment_boost_air, &Unit::IsPlane},
    {Policies::Recruitment_boost_naval, &Unit::IsBoat},
    {Policies::Recruitment_boost_guns, &Unit::IsArtillery},
    {Policies::Recruitment_boost_guns, &Unit::IsAA},
};

int ShipTurns(const Unit& p_unit)
{
    // The flags are tested before the words in the name, so a submarine takes 4 turns whatever it
    // is called.
    if (p_unit.IsDestroyer || p_unit.IsSubmarine)
        return 4;
    if (p_unit.IsCarrier)
        return 15;
    if (p_unit.NameHasAny(ExactWord::battle, ExactWord::coastal))
        return 10;
    if (p_unit.NameHas(ExactWord::heavy))
        return 7;
    if (p_unit.NameHas(ExactWord::light))
        return 5;
    return p_unit.IsPatrolBoat ? 3 : 4;
}

int TankTurns(const Unit& p_unit)
{
    // Tracked artillery is judged by soft damage alone; armour and hard damage count for the
    // others.
    if (p_unit.IsFilterArtillery())
        return p_unit.SoftDamage < 25 ? 2 : 3;
    if (p_unit.HardDamage >= 90 || p_unit.Armour >= 90)
        return 3;
    return p_unit.HardDamage >= 60 || p_unit.Armour >= 30 ? 2 : 1;
}

int ClassTurns(const Unit& p_unit)
{
    // Options may still add to this zero, and the final clamp raises what is left at 0 to 1.
    if (p_unit.IsMine)
        return 0;
    if (p_unit.IsFilterBuilding())
        return p_unit.MaxMP == 0 && !p_unit.IsPontoonBridge && !p_unit.IsArmourObstacle ? 4 : 1;
    if (p_unit.IsFilterBoat())
        return ShipTurns(p_unit);
    // Must precede the plane test, which would give 2.
    if (p_unit.NameHas(ExactWord::balloon))
        return 1;
    if (p_unit.IsPlane() && !p_unit.IsParatrooper)
        return 2;
    if (p_unit.IsTank())
        return TankTurns(p_unit);
    if (p_unit.IsFilterAntitank())
        return p_unit.HardDamage > 80 ? 2 : 1;
    if (p_unit.IsArtillery())
        return p_unit.SoftDamage > 17 ? 2 : 1;
    if (p_unit.IsAA())
        return p_unit.HardDamage > 79 || p_unit.SoftDamage > 19 ? 2 : 1;
    return 1;
}

int WithOptions(const Unit& p_unit, int p_turns)
{
    // The doublings multiply, so an elite prototype of 2 turns takes 8. The flags below add one
    // turn each afterwards and are not doubled.
    const int turns = p_turns * (p_unit.IsPrototype ? 2 : 1) * (p_unit.IsEliteUnit ? 2 : 1);
    return turns + p_unit.IsMountaineer + p_unit.IsPoliticalUnit + p_unit.HasMotorTransport();
}

int ShippingTurns(const Unit& p_unit)
{
    // Only a unit foreign to the side whose turn it is has to be shipped. Without a current player
    // nothing is added.
    if (!TurnState::currPlayer || TurnState::currPlayer->Country == p_unit.Country)
        return 0;
    return p_unit.IsBoat() ? 3 : 1;
}

int WithPolicies(const Unit& p_unit, int p_turns)
{
    int turns = p_turns;
    // Added before the halvings, so a halving policy shortens this extra turn as well.
    if (p_unit.IsMountaineer && p_unit.OwnerHasPolicy(Policies::Highlands_experts))
        turns += 1;
    if (p_unit.IsCommander && p_unit.OwnerHasPolicy(Policies::Commanders_development_program))
        turns *= 2;
    for (const auto& [policy, benefits] : kHalvingPolicies) {
        if ((p_unit.*benefits)() && p_unit.OwnerHasPolicy(policy))
            turns /= 2;
    }
    return turns;
}

int ShipRefitTurns(const Unit& p_unit)
{
    if (p_unit.IsCarrier)
        return 13;
    if (p_unit.NameHas(NameWord::Battleship))
        return 10;
    if (p_unit.NameHas(NameWord::HeavyCruiser))
        return 5;
    return p_unit.NameHas(NameWord::LightCruiser) ? 4 : 3;
}

int UpgradeTurns(const Unit& p_to, const Unit& p_from)
{
    // The halving drops fractions: a carrier's 13 turns become 6.
    if (p_to.IsFilterBoat())
        return ShipRefitTurns(p_to) / (p_to.OwnerHasPolicy(Policies::Recruitment_boost_naval) ? 2 : 1);
    if (p_to.NameHas(NameWord::Garrison))
        return 0;
    // Avoids dividing by a zero price; going from a free unit to a paid one takes the longest
    // time.
    if (p_from.Cost == 0)
        return p_to.Cost > 0 ? 3 : 1;
    // From 300 to 700 the ratio is about 2.3 and gives 2 turns, from 300 to 900 it gives 3, and a
    // cheaper target gives 1.
    const float priceRatio = static_cast<float>(p_to.Cost) / static_cast<float>(p_from.Cost);
    return priceRatio >= 3 ? 3 : priceRatio >= 2 ? 2 : 1;
}

} // namespace

void Unit::SetTurnToProduce()
{
    int turns = CustomTurnProduction != 0 ? CustomTurnProduction : ClassTurns(*this);
    turns = WithOptions(*this, turns) + ShippingTurns(*this);
    if (!MenuState::isEditor)
        turns = WithPolicies(*this, turns);
    // Clamped before the cast, since 256 would wrap to 0 in a byte.
    TurnToProduce = static_cast<uint8_t>(std::clamp(turns, 1, UINT8_MAX));
}

uint8_t Unit::GetUpgradeTurnProduction(const Unit& p_fromUnit, uint8_t p_currentProductionTime) const
{
    // An upgrade cannot shorten the production time already running, so a garrison's 0 leaves that
    // time as it is.
    return std::max(static_cast<uint8_t>(UpgradeTurns(*this, p_fromUnit)), p_currentProductionTime);
}

void Unit::SetRedeploymentTime()
{
    if (IsFilterFighter())
        TurnToProduce = 1;
    else if (IsFilterCAS() || IsFilterBomber())
        TurnToProduce = 2;
    else
        TurnToProduce = IsFilterBoat() ? 4 : 3;
}
