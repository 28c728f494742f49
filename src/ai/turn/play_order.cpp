/*
 * Puts the units of the side on turn into the order in which they will play. SortUnitsForPlay
 * deals them into waves by kind, sorts each wave by PlayOrderKey and then replaces the player's
 * own list with the joined result, which the unit loop walks from front to back. The enemy points
 * must be listed before this runs, since the keys are measured against them.
 */
#include "ai/ai.h"
#include "ai/tactics/hex_tests.h"
#include "battlefield/nearest_points.h"
#include "model/turn_state.h"

namespace {

// In the order in which they play: scouts find the targets, planes and guns soften them, then the rest attack.
enum class Wave {
    Recon,
    StrategicBombersOnTarget,
    StrategicBombers,
    TacticalBombersOnTarget,
    TacticalBombers,
    AirTransports,
    FightersOnTarget,
    Fighters,
    Carriers,
    Ships,
    Artillery,
    NavalTransports,
    Engineers,
    Others,
    AntiAir,
    Generals,
    // The value of a wave is its index in the array of waves, so moving an entry changes the order
    // of play, and this one must stay last.
    Count
};

constexpr float kLast = std::numeric_limits<float>::max();
constexpr float kInHarbourKey = 0;
constexpr float kMakingRoomKey = 5;
constexpr float kAdjacentDistance = 6;

// The first match wins, so the order of the tests matters: troops on a boat are transports
// whatever else they are, and a submarine that also scouts falls through to the ships.
Wave WaveOf(const Unit& p_unit)
{
    // Also guards the counter and hex that are read further down.
    if (p_unit.IsReserve || p_unit.CurrHP == 0 || !p_unit.IsOnBoard())
        return Wave::Others;
    if (p_unit.IsOnBoat)
        return Wave::NavalTransports;
    if (p_unit.IsParatrooper && p_unit.IsPlane())
        return Wave::AirTransports;
    if (p_unit.IsRecon && !p_unit.IsSubmarine)
        return Wave::Recon;
    if (p_unit.IsCommander || p_unit.IsSupplyDepot)
        return Wave::Generals;

    const bool isOverEnemy = IsEnemy(p_unit.unitGO->tileGO->tile->GroundUnit);
    if (p_unit.IsFilterBomber())
        return isOverEnemy ? Wave::StrategicBombersOnTarget : Wave::StrategicBombers;
    if (p_unit.IsFilterCAS())
        return isOverEnemy ? Wave::TacticalBombersOnTarget : Wave::TacticalBombers;
    if (p_unit.IsFilterFighter())
        return isOverEnemy && (p_unit.HasBombs || p_unit.HasRockets) ? Wave::FightersOnTarget : Wave::Fighters;
    if (p_unit.IsCarrier)
        return Wave::Carriers;
    if (p_unit.IsFilterBoat())
        return Wave::Ships;
    if (p_unit.IsFilterArtillery())
        return Wave::Artillery;
    if (p_unit.IsEngineers)
        return Wave::Engineers;
    return p_unit.IsFilterAA() ? Wave::AntiAir : Wave::Others;
}

} // namespace

// Ships aim at every enemy point, the others only at those on land.
struct AI::PlayOrderTargets {
    PlayOrderTargets(const OrderedSet<TileGO*>& p_enemyVPs, const NearestPoints& p_filed)
        : forShips(p_filed), forOthers(p_enemyVPs, [](const TileGO& p_hex) { return !IsSea(*p_hex.tile); })
    {}

    // Only a reference, so the filed points must outlive this object; the land points are filtered
    // once for the whole sort.
    const NearestPoints& forShips;
    NearestPoints forOthers;
};

void AI::SortUnitsForPlay()
{
    Units& units = TurnState::currPlayer->ListOfUnits;
    std::array<Units, size_t(Wave::Count)> waves;
    for (const auto& unit : units)
        waves[size_t(WaveOf(*unit))].push_back(unit);

    const PlayOrderTargets targets(_enemyVPsGO, _enemyVPsFiled);
    Units ordered;
    ordered.reserve(units.size());
    for (Units& wave : waves)
        std::ranges::move(SortUnitsForBestStrategicPlayOrder(std::move(wave), targets), std::back_inserter(ordered));
    units = std::move(ordered);
}

AI::Units AI::SortUnitsForBestStrategicPlayOrder(Units p_units, const PlayOrderTargets& p_targets)
{
    StableSortBy(p_units, [&](const auto& p_unit) {
        const float key = PlayOrderKey(*p_unit, p_targets);
        // Equal keys are settled by strength: of two units at 12, the one at 0.4 plays before the
        // one at 0.9.
        return std::pair(key, p_unit->GetHPPercent());
    });
    return p_units;
}

// Those that block a harbour or another unit go first, then the front before the rear: the distance to the nearest
// enemy point, though the first found beside the unit ends the search.
float AI::PlayOrderKey(const Unit& p_unit, const PlayOrderTargets& p_targets)
{
    // The key shares one scale with distances: 0 for a harbour, 5 for making room, then for
    // instance 12 for a unit that far from its target, and reserves at the very end.
    if (p_unit.IsReserve || !p_unit.IsOnBoard())
        return kLast;
    TileGO& hex = *p_unit.unitGO->tileGO;
    if (IsHarbour(*hex.tile))
        return kInHarbourKey;
    if (ShouldLeaveTileForSomeoneElse(*p_unit.unitGO, hex, RunTimes::FIRST))
        return kMakingRoomKey;

    const NearestPoints& targets = p_unit.IsFilterBoat() ? p_targets.forShips : p_targets.forOthers;
    if (const TileGO* beside = targets.FirstNearerThan(hex.position, kAdjacentDistance))
        return Distance(hex, *beside);
    return targets.Nearest(hex.position);
}
