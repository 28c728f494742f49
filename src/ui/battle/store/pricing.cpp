/*
 * Works out what a unit costs TurnState::currPlayer and whether that is paid in money or in HQ
 * points. Both price functions start again from CalculateAndSetUnitPrice and overwrite Cost, so
 * calling them repeatedly does not pile up surcharges. They differ in what they add on top and in
 * the price that the policy shares are taken from.
 */
#include "ui/battle/store/pricing.h"

#include "engine/numerics.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "ui/battle/store/purchase_options.h"

namespace {

int ShareOf(int p_price, float p_share)
{
    return RoundHalfEven(float(p_price) * p_share);
}

// Each is a share of the same price, never of the running total.
int PolicyAdjustments(const Unit& p_unit, int p_price)
{
    const bool isFieldUnit = !p_unit.IsBoat() && !p_unit.IsPlane() && !p_unit.IsFilterBuilding();
    // With Army_training and Armoured_focus as the only active policies, a tank priced at 200 gets
    // 20 added and 50 taken off, so the result is -30.
    const struct {
        Policies::Type policy;
        bool applies;
        float share;
    } adjustments[] = {
        {Policies::Armoured_skirts, p_unit.IsTank(), 0.05f},
        {Policies::Construction_engineering, p_unit.IsFilterBuilding(), 0.05f},
        {Policies::Army_training, true, 0.1f},
        {Policies::Camouflage, isFieldUnit, 0.05f},
        {Policies::Winter_trained, isFieldUnit && !p_unit.IsCommander, 0.05f},
        {Policies::Infantry_focus, p_unit.IsFilterInfantry(), -0.25f},
        {Policies::Armoured_focus, p_unit.IsTank(), -0.25f},
        {Policies::Air_focus, p_unit.IsPlane(), -0.25f},
        {Policies::Guns_focus, p_unit.IsArtillery() || p_unit.IsAA(), -0.25f},
        {Policies::Naval_focus, p_unit.IsBoat(), -0.25f},
    };
    int total = 0;
    for (const auto& [policy, applies, share] : adjustments)
        if (applies && TurnState::currPlayer->HasActivePolicy(policy))
            total += ShareOf(p_price, share);
    return total;
}

} // namespace

void SetUnitPrice(Unit& o_unit, bool p_isUpgrade, const UnitList& p_basket)
{
    const Player& buyer = *TurnState::currPlayer;
    o_unit.CalculateAndSetUnitPrice();
    const int basePrice = o_unit.Cost;
    if (o_unit.Country != buyer.Country && !buyer.HasActivePolicy(Policies::ImportFocus) && !p_isUpgrade)
        o_unit.Cost += ShareOf(basePrice, Player::UNIT_LEND_LEASE_COST_MODIFIER);
    if (!MenuState::isEditor)
        o_unit.Cost += PolicyAdjustments(o_unit, basePrice);
    // At a ProgressiveCost of 20, three units of that name in the basket add 60.
    if (o_unit.ProgressiveCost >= 1)
        o_unit.Cost += o_unit.ProgressiveCost * int(std::ranges::count(p_basket, o_unit.Name, &Unit::Name));
}

void RefreshUnitCost(Unit& o_unit, bool p_isUpgrade)
{
    o_unit.CalculateAndSetUnitPrice();
    for (const PurchaseOption& option : PurchaseOptions()) {
        // The veteran option is not offered for upgrades, so it is not charged there either.
        const bool isLeftOut = option.flag == &Unit::HasABomb || (option.flag == &Unit::IsEliteUnit && p_isUpgrade);
        if (o_unit.*option.flag && !isLeftOut)
            o_unit.Cost += SurchargeOf(option, o_unit);
    }
    // The options are already in Cost here, so the policies act on them too: 200 plus 100 for
    // options gives 330 under Army_training alone.
    o_unit.Cost += PolicyAdjustments(o_unit, o_unit.Cost);
}

bool IsPaidInHQPoints(const Unit& p_unit)
{
    // With the Policies setting off, commanders cost money like other units and count in the
    // basket's total.
    return p_unit.IsCommander && PlayerSettings::GetInstance().Policies;
}
