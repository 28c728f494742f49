/*
 * Exchanges the kind of infantry that guards cities and factories: garrisons where no threat is
 * near, light or heavy infantry where one is. UpgradeDowngradeUnits looks up the available kinds
 * once, then sends each idle guard through KindToBecome and Swap. The unit object is changed in
 * place, and the side pays or gets back the difference in money and manpower.
 */
#include "ai/ai.h"
#include "ai/tactics/hex_tests.h"
#include "battlefield/map_go.h"
#include "model/board_queries.h"
#include "model/turn_state.h"

namespace {

constexpr int kDearestToSwap = 299;

// The kinds of infantry among which a city's guard is swapped. Any may be missing.
struct GuardKinds {
    const Unit* garrison = nullptr;
    const Unit* light = nullptr;
    const Unit* heavy = nullptr;
};

bool IsLineInfantry(const Unit& p_unit)
{
    return p_unit.IsFilterInfantry() && !p_unit.IsCommander && !p_unit.IsParatrooper;
}

GuardKinds FindGuardKinds(const QString& p_country, int p_year)
{
    GuardKinds kinds;
    std::vector<const Unit*> standIns;
    for (const auto& kind : MapGO::instance->listOfAllUnits) {
        if (kind->Country != p_country || p_year < kind->ProductionYear || p_year > kind->EndUseYear ||
            !IsLineInfantry(*kind))
            continue;
        // The costs are brought up to date here because CanAffordSwap and Swap compare them later.
        kind->CalculateAndSetUnitPrice();
        kind->CalculateAndSetManpowerCost();
        // The last kind that fits a name wins, and a name that says garrison is never tried as
        // light or heavy.
        if (kind->NameHas(NameWord::Garrison))
            kinds.garrison = kind.get();
        else if (kind->NameHas(NameWord::LightInfantry))
            kinds.light = kind.get();
        else if (kind->NameHas(NameWord::HeavyInfantry))
            kinds.heavy = kind.get();
        if (!kind->IsEngineers && !kind->IsPontoonBridge && !kind->NameHas(NameWord::Garrison))
            standIns.push_back(kind.get());
    }

    if (!kinds.light && !standIns.empty())
        kinds.light = *std::ranges::min_element(standIns, {}, &Unit::SoftDamage);
    if (!kinds.heavy && !standIns.empty())
        kinds.heavy = *std::ranges::max_element(standIns, {}, &Unit::SoftDamage);
    return kinds;
}

bool IsIdleCityGuard(const Unit& p_unit, const Player& p_side)
{
    // Full action points mean the unit has not acted this turn. Units off the board must be turned
    // away here, since the tile is reached through unitGO below.
    if (p_unit.IsReserve || !p_unit.IsOnBoard() || !IsLineInfantry(p_unit) ||
        p_unit.ActionPoints != Unit::kActionPointsPerTurn || p_unit.MaxMP == 0 || p_unit.Cost > kDearestToSwap ||
        !p_unit.ForcedCustomName.isEmpty())
        return false;
    const Tile& tile = *p_unit.unitGO->tileGO->tile;
    return tile.IsVictoryPoint && tile.OwnerName == p_side.Name &&
           (tile.enumType == TileTypes::CITY || tile.enumType == TileTypes::FACTORY);
}

bool IsSafe(const Tile& p_city)
{
    // The more important the city, the wider the circle that must be clear. A tile whose owner is
    // not allied is enough to fail, even with no unit on it.
    const int radius = p_city.PrimaryObjective ? 6 : p_city.SecondaryObjective ? 5 : 4;
    return !FirstOf(Around(p_city, radius), [](const Tile& p_tile) {
        return (p_tile.ownerPlayer && !IsAllied(p_tile.ownerPlayer)) || IsEnemy(p_tile.GroundUnit) ||
               (IsEnemy(p_tile.AirUnit) && p_tile.AirUnit->IsParatrooper);
    });
}

bool CanAffordSwap(Player& p_side, const Unit& p_unit, const Unit* p_kind)
{
    // The old unit's cost counts as money in hand, and at least 1 must remain: with 20 left, a
    // unit worth 100 can become one worth 119 but not 120. The same holds for manpower.
    return p_kind && int64_t{p_side.MoneyAmount} + p_unit.Cost - p_kind->Cost >= 1 &&
           int64_t{p_side.GetAvailableManpower()} + p_unit.manpowerCost - p_kind->manpowerCost >= 1;
}

// Null if it stays as it is.
const Unit* KindToBecome(const Unit& p_guard, Player& p_side, const GuardKinds& p_kinds)
{
    const Tile& city = *p_guard.unitGO->tileGO->tile;
    // A guard that is no garrison stays as it is under threat and is only ever turned into a
    // garrison.
    if (!p_guard.NameHas(NameWord::Garrison))
        return IsSafe(city) ? p_kinds.garrison : nullptr;
    if (IsSafe(city))
        return nullptr;
    // Heavy infantry is tried for primary objectives only; if it is missing or too dear, the light
    // kind gets its chance.
    if (city.PrimaryObjective && CanAffordSwap(p_side, p_guard, p_kinds.heavy))
        return p_kinds.heavy;
    return CanAffordSwap(p_side, p_guard, p_kinds.light) ? p_kinds.light : nullptr;
}

// What was full stays full.
template <class T> void Resize(T& o_current, T& o_maximum, T p_newMaximum)
{
    // Compares with the old maximum, so this must precede the next line. 50 of 50 becomes 60 of
    // 60, while 40 of 50 stays 40 under a maximum of 60 and drops to 30 under one of 30.
    o_current = o_current >= o_maximum ? p_newMaximum : std::min(o_current, p_newMaximum);
    o_maximum = p_newMaximum;
}

void TakeValuesOf(Unit& o_unit, const Unit& p_kind)
{
    o_unit.Name = p_kind.Name;
    o_unit.Type = p_kind.Type;
    o_unit.MaxMP = o_unit.BaseMaxMP = o_unit.CurrMP = p_kind.MaxMP;
    Resize(o_unit.CurrHP, o_unit.MaxHP, p_kind.MaxHP);
    Resize(o_unit.CurrAmmo, o_unit.MaxAmmo, p_kind.MaxAmmo);
    Resize(o_unit.CurrAutonomy, o_unit.MaxAutonomy, p_kind.MaxAutonomy);
    o_unit.BaseMaxHP = p_kind.MaxHP;
    o_unit.BaseMaxAutonomy = p_kind.MaxAutonomy;
    o_unit.SoftDamage = o_unit.BaseSoftDamage = p_kind.SoftDamage;
    o_unit.HardDamage = o_unit.BaseHardDamage = p_kind.HardDamage;
    o_unit.AirDamage = o_unit.BaseAirDamage = p_kind.AirDamage;
    o_unit.IsEliteUnit = o_unit.IsCavalry = o_unit.IsPoliticalUnit = false;
    o_unit.IsEngineers = p_kind.IsEngineers;
    o_unit.IsRecon = p_kind.IsRecon;
}

void Swap(Unit& o_unit, const Unit& p_kind, Player& p_side)
{
    TakeValuesOf(o_unit, p_kind);

    // Settled before the unit's costs are recalculated, while they still hold the old values.
    // Going from 120 to 90 gives an extra of -30, which is paid back.
    if (const int extra = p_kind.Cost - o_unit.Cost; extra > 0)
        p_side.RemoveMoney(extra, false);
    else if (extra < 0)
        p_side.AddMoney(-extra, false);
    p_side.AddManpower(o_unit.manpowerCost - p_kind.manpowerCost, false, false);

    o_unit.CalculateAndSetManpowerCost();
    o_unit.CalculateAndSetUnitPrice();
    o_unit.unitGO->SetSprite();
    p_side.RemoveUnitCategoryID(o_unit);
    p_side.AssignUnitCategoryID(o_unit);
    o_unit.SetUnitCustomName();
    // Comes last, when values, costs, category and name are all in place.
    o_unit.Sync(true);
}

} // namespace

// Cheap garrisons hold the safe cities, to free men for the front.
void AI::UpgradeDowngradeUnits()
{
    Player& us = *TurnState::currPlayer;
    if (!_manpowerSettingON || us.IsAtPeace())
        return;
    const GuardKinds kinds = FindGuardKinds(_currPlayerCountry, _currYear);
    // Each swap settles the side's men against its points, which no swap moves.
    const SteadyVictoryPoints steady;
    // Money and manpower are read anew for each unit, so earlier swaps decide whether later ones
    // can be paid.
    for (const auto& unit : Units(us.ListOfUnits)) {
        if (!IsIdleCityGuard(*unit, us))
            continue;
        if (const Unit* kind = KindToBecome(*unit, us, kinds))
            Swap(*unit, *kind, us);
    }
}
