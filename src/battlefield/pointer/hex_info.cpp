/*
 * Puts a hex's properties into the texts of the information panel. DescribeHex sets the income the
 * hex yields now, worked out by Yield, against its base income and shows both only when they
 * differ.
 */
#include "battlefield/pointer/hex_info.h"

#include "model/media_lookup.h"
#include "model/player.h"
#include "model/player/tile_income.h"
#include "model/tile.h"

namespace {

int Yield(const Tile& p_tile)
{
    const int base = BaseIncomeOf(p_tile);
    // Only an owned victory point can depart from its base income.
    if (!p_tile.IsVictoryPoint || !p_tile.ownerPlayer)
        return base;

    const PolicySet policies = p_tile.ownerPlayer->GetActivePolicies();
    const bool isOccupied = p_tile.OriginalCountryOwner != p_tile.ownerPlayer->Country;
    int yield = isOccupied ? p_tile.OccupiedMoneyProductionPerTurn : base;
    // At a base of 15 in the owner's own country, low production leaves 15 / 2 = 7 with the policy
    // and 0 without. Policy income is added after this cut, and only where the base is above 0.
    if (p_tile.NumberOfTurnsAtLowProd != 0)
        yield = policies.Has(Policies::Minimized_destruction) ? yield / 2 : 0;
    return base > 0 ? yield + PolicyIncomeOf(p_tile, isOccupied, policies) : yield;
}

} // namespace

HexInfo DescribeHex(const Tile& p_tile)
{
    const int base = BaseIncomeOf(p_tile);
    const int yield = Yield(p_tile);
    const QString country = p_tile.terrainOwner ? p_tile.terrainOwner->Country : Countries::kNeutral;
    return {.isFrozen = p_tile.isFrozen,
            .damageModifier = QString::number(p_tile.DamageModificator) + '%',
            .movementCost = QString::number(p_tile.MPCost),
            .type = p_tile.GetLocalizedDisplayName(),
            .coordinates = QString("%1, %2").arg(p_tile.PosX).arg(p_tile.PosY),
            .production = yield == base ? QString::number(yield) : QString("%1 (%2)").arg(yield).arg(base),
            .ownerFlag = StaticClass::GetFlagSprite(country)};
}
