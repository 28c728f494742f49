/*
 * Supplies the groundwork that the goal searches share: ranked targets, the hexes in reach,
 * occupied hexes in range, noted kills and positions for an attack. A GoalSearch starts with its
 * reach filled but without victory points, which the caller must assign before running steps that
 * ask for them.
 */
#include "ai/goals/goal_search.h"

Targets BestFirst(Targets p_targets)
{
    // Works on a copy, so the caller's list keeps its survey order.
    std::ranges::stable_sort(p_targets, std::greater(), &Target::value);
    return p_targets;
}

GoalSearch::GoalSearch(UnitGO& p_unitGO, bool p_areWeWinning)
    : unit(*p_unitGO.unit), here(*p_unitGO.tileGO->tile), areWeWinning(p_areWeWinning)
{
    reach.reserve(p_unitGO.listOfpotentialTiles.size());
    for (const TileGO* hex : p_unitGO.listOfpotentialTiles) {
        reach.push_back(hex->tile);
        reachSet.Insert(*hex->tile);
    }
}

std::vector<Tile*> GoalSearch::ReachRichestFirst() const
{
    std::vector<Tile*> tiles = reach;
    StableSortBy(tiles, &Tile::MoneyProductionPerTurn, std::greater());
    return tiles;
}

std::vector<Tile*> GoalSearch::OccupiedWithinRangeOf(const std::vector<Tile*>& p_positions) const
{
    std::vector<Tile*> occupied;
    HexSet met;
    // The set admits a hex only once, which keeps overlapping ranges from listing it again.
    for (const Tile* position : p_positions)
        for (Tile* tile : Around(*position, unit.Range))
            if ((tile->GroundUnit || tile->AirUnit) && !tile->unreachable && met.Insert(*tile))
                occupied.push_back(tile);
    return occupied;
}

bool GoalSearch::NoteKill(Unit& p_target, int p_damage)
{
    // With 5 hit points, 5 damage leaves 0 and kills; 4 leaves 1 and does not.
    const bool wouldDie = p_target.CurrHP - p_damage < 1;
    if (wouldDie)
        kills.push_back({p_target.unitGO->tileGO->tile, p_target.Cost, &p_target});
    return wouldDie;
}

std::vector<Tile*> AttackPositions(const Unit& p_unit, const Tile& p_target, const Tile* p_preferred)
{
    std::vector<Tile*> positions(p_target.neighbours.begin(), p_target.neighbours.end());
    // The sort is ascending, so the sign turns the order round for all but tanks. On equal terrain
    // the preferred hex comes first, because false sorts before true.
    const int sign = p_unit.IsTank() ? 1 : -1;
    StableSortBy(positions,
                 [&](Tile* p_tile) { return std::pair(sign * p_tile->DamageModificator, p_tile != p_preferred); });
    return positions;
}

bool IsStagingGround(const Unit& p_unit, const Tile& p_tile, const Tile& p_victoryPoint)
{
    if (p_tile.unreachable || (p_tile.isVisible && p_tile.GroundUnit) || !CanStandOn(p_unit, p_tile))
        return false;
    if (IsLongRangeArtillery(p_unit) && IsInContact(p_tile))
        return false;
    const Player* landlord = p_tile.terrainOwner;
    // Neutral land is open only if its owner also holds the victory point or may be attacked.
    return !IsNeutral(landlord) || landlord == p_victoryPoint.ownerPlayer || landlord->canAIattackPlayer;
}
