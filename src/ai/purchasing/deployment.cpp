/*
 * Places the ready reserve of the player whose turn it is. Works built by engineers and ship-borne
 * planes go to fixed sites first, then own victory points are garrisoned, and the rest is spread
 * along the front. A placement runs through shared statics: the unit is selected, its spawning
 * zone is prepared, and then a hex spawns it. Disbanded units are at first only marked, and leave
 * the player's list at the very end.
 */
#include "ai/ai.h"
#include "ai/purchasing/deployment_sites.h"
#include "ai/tactics/hex_tests.h"
#include "battlefield/map_go.h"
#include "battlefield/nearest_points.h"
#include "model/shares.h"
#include "model/turn_state.h"

namespace {

constexpr int kHighestExpendableLevel = 2;
constexpr float kSeaDistanceFactor = 10;

// Each sweep along the front is less choosy than the one before.
constexpr int kSweeps = 6;
constexpr int kSweepsThatMixArms = 2;
// Commanders and damaged units wait for this one, and take only a quiet place in it.
constexpr int kSweepOfTheVulnerable = 4;

bool CanHost(const Unit& p_ship, const Unit& p_plane)
{
    const bool fits =
        (p_plane.CanBeRefueledOnCarrier && p_ship.IsCarrier) || (p_plane.IsCatapultPlane && p_ship.CanCatapultPlanes);
    return fits && !p_ship.IsReserve && !p_ship.IsDead && p_ship.CurrHP > 0 && p_ship.IsOnBoard() &&
           !p_ship.unitGO->tileGO->airUnitGO;
}

bool IsBesideEnemy(const Tile& p_tile)
{
    return FirstOf(p_tile.neighbours, [](const Tile& p_next) { return IsEnemy(p_next.GroundUnit); });
}

} // namespace

// Puts the ready reserve on the board, and disbands what finds no place there.
class AI::Deployment {
public:
    explicit Deployment(AI& p_ai) : _ai(p_ai) {}

    void Run()
    {
        for (Recruit& recruit : ListReady())
            PlaceAtFixedSite(recruit);

        SurveyOwnPoints();
        // Sorts the player's own list, not a copy. With std::greater a true flag beats false and
        // cost decides last: infantry at 100 comes before an antiaircraft gun at 300, and of two
        // like infantry units the dearer comes first.
        StableSortBy(
            _us.ListOfUnits,
            [](const auto& p_unit) {
                return std::tuple(p_unit->IsInfantry(), p_unit->IsFilterAA(), p_unit->IsFilterArtillery(),
                                  p_unit->IsFilterAntitank(), p_unit->Cost);
            },
            std::greater());
        // Listed again to take on the sorted order and to leave out recruits disbanded above,
        // whose reserve flag is now off.
        _recruits = ListReady();
        DefendPoints();
        ReinforceFront();

        for (const Recruit& recruit : _recruits) {
            if (recruit.IsWaiting() && recruit.unit->Lvl <= kHighestExpendableLevel && !recruit.unit->IsKillGoal)
                DisbandUnit(*recruit.unit);
        }
        DeploymentState::selectedUnit = nullptr;
        MapGO::listOfSpawnableTiles.clear();
        // The others strike them off now, and so does this side, whose next pass over its units may be a turn away.
        for (const std::shared_ptr<Unit>& unit : std::exchange(_disbanded, {}))
            _us.RemoveUnit(*unit, true);
    }

private:
    struct Recruit {
        bool IsWaiting() const { return unit->IsReserve; }

        std::shared_ptr<Unit> unit;
        // Good until the next placement.
        OrderedSet<TileGO*> zone;
        // The value of _placements when the zone was taken. That counter starts at 0, so -1 forces
        // the first lookup to compute a zone.
        int placementsAtZone = -1;
    };

    struct Point {
        const Tile* tile;
        VPDangerData danger;
    };

    std::vector<Recruit> ListReady() const
    {
        std::vector<Recruit> ready;
        for (const auto& unit : _us.ListOfUnits) {
            if (unit->IsReserve && (!_ai._productionTakesTimeON || unit->TurnToProduce == 0))
                ready.push_back({unit});
        }
        return ready;
    }

    bool IsAnyWaiting() const { return std::ranges::any_of(_recruits, &Recruit::IsWaiting); }

    void PlaceAtFixedSite(Recruit& p_recruit)
    {
        const Unit& unit = *p_recruit.unit;
        if (unit.BuiltByEngineers) {
            std::vector<Tile*> sites;
            for (const TileGO* hex : ZoneOf(p_recruit)) {
                if (!unit.IsSupplyDepot || !IsBesideEnemy(*hex->tile))
                    sites.push_back(hex->tile);
            }
            PlaceOnFirst(p_recruit, sites);
        } else if ((unit.IsCatapultPlane || unit.CanBeRefueledOnCarrier) && !DisbandIfTooDear(p_recruit)) {
            const auto host =
                std::ranges::find_if(_us.ListOfUnits, [&](const auto& p_ship) { return CanHost(*p_ship, unit); });
            if (host == _us.ListOfUnits.end())
                return;
            TileGO& deck = *(*host)->unitGO->tileGO;
            DeploymentState::selectedUnit = p_recruit.unit;
            // PrepareSpawningZone is not run on this path, so the deck is entered as a spawnable
            // hex by hand.
            MapGO::listOfSpawnableTiles.insert(&deck);
            Spawn(*p_recruit.unit, deck);
        }
    }

    void SurveyOwnPoints()
    {
        for (const TileGO* hex : MapGO::listOfAllVps) {
            if (hex->tile->ownerPlayer && hex->tile->OwnerName == _us.Name)
                _points.push_back({hex->tile, AssessDanger(*hex->tile)});
        }
    }

    void DefendPoints()
    {
        std::vector<Point> urgentFirst = _points;
        StableSortBy(
            urgentFirst,
            [](const Point& p_point) { return std::pair(p_point.tile->PrimaryObjective, p_point.danger.dangerValue); },
            std::greater());

        // First one unit for every empty point near the war, then as many as the threats call for.
        for (const bool isInStrength : {false, true}) {
            for (const Point& point : urgentFirst) {
                if (!IsAnyWaiting())
                    return;
                // In the first pass only the second half can hold. The second pass adds threatened
                // points that already have a garrison.
                if ((isInStrength && point.danger.dangerValue != 0) ||
                    (!point.tile->GroundUnit && IsNearTheWar(*point.tile)))
                    Defend(point, isInStrength);
            }
        }
    }

    void Defend(const Point& p_point, bool p_isInStrength)
    {
        int matchingUnitsDeployed = CountLineUnitsNear(*p_point.tile);
        for (Recruit& recruit : _recruits) {
            const Unit& unit = *recruit.unit;
            if (!recruit.IsWaiting() || unit.MaxMP == 0 || unit.CurrHP < unit.MaxHP || unit.IsCommander ||
                unit.IsArmouredTrain)
                continue;
            // If enemyToMatch is 3 and two line units are near, one more goes in and the next
            // eligible recruit ends the loop. Guns and other support do not raise the count. With
            // enemyToMatch at 0 there is no quota.
            if (p_point.danger.enemyToMatch >= 1 && matchingUnitsDeployed >= p_point.danger.enemyToMatch)
                return;
            // The money check may disband the recruit, which then no longer counts as waiting, so
            // it must come before any placing.
            if (DisbandIfTooDear(recruit) || !ZoneTouches(recruit, *p_point.tile) ||
                !PlaceOnFirst(recruit, DefenceSites(unit, *p_point.tile)))
                continue;
            matchingUnitsDeployed += IsLineUnit(unit);
            if (!p_isInStrength)
                return;
        }
    }

    void ReinforceFront()
    {
        if (!IsAnyWaiting())
            return;
        std::vector<Point> frontFirst = _points;
        const NearestPoints enemyLand(_ai._enemyVPsGO, [](const TileGO& p_hex) { return !IsSea(*p_hex.tile); });
        const NearestPoints enemySea(_ai._enemyVPsGO, [](const TileGO& p_hex) { return IsSea(*p_hex.tile); });
        StableSortBy(frontFirst,
                     [&](const Point& p_point) { return DistanceToEnemy(*p_point.tile->tileGO, enemyLand, enemySea); });

        for (int sweep = 0; sweep < kSweeps; ++sweep) {
            for (const Point& point : frontFirst) {
                for (Recruit& recruit : _recruits) {
                    // Success ends the search for this point, so a sweep puts at most one recruit
                    // at each. With 4 points and 10 recruits the first sweep places up to 4.
                    if (Reinforce(point, recruit, sweep))
                        break;
                }
            }
        }
    }

    // A point at sea counts as ten times as far.
    static float DistanceToEnemy(const TileGO& p_point, const NearestPoints& p_onLand, const NearestPoints& p_atSea)
    {
        // Without enemy points at sea, the largest float keeps the sea out of the minimum. Against
        // land at 12, a sea point at 1 counts as 10 and wins, while one at 2 counts as 20 and
        // loses.
        const float bySea = p_atSea.IsEmpty() ? std::numeric_limits<float>::max()
                                              : p_atSea.Nearest(p_point.position) * kSeaDistanceFactor;
        return std::min(p_onLand.Nearest(p_point.position), bySea);
    }

    bool Reinforce(const Point& p_point, Recruit& p_recruit, int p_sweep)
    {
        const Unit& unit = *p_recruit.unit;
        const Tile& tile = *p_point.tile;
        // Sweeps count from 0: sweeps 0 to 3 take no vulnerable unit, sweep 4 takes them where the
        // danger is 0, and sweep 5 at whatever danger.
        const bool takesVulnerable =
            p_sweep > kSweepOfTheVulnerable || (p_sweep == kSweepOfTheVulnerable && p_point.danger.dangerValue == 0);
        if (!p_recruit.IsWaiting() || unit.BuiltByEngineers ||
            (unit.IsCommander && (!takesVulnerable || HasCommanderNear(tile))))
            return false;
        if (DisbandIfTooDear(p_recruit) || (unit.CurrHP < unit.MaxHP && !takesVulnerable) ||
            !ZoneTouches(p_recruit, tile))
            return false;
        // Immobile units keep clear of other structures in every sweep. Mobile ones avoid their
        // own kind in sweeps 0 and 1, then may bunch up.
        const bool isCrowded =
            unit.MaxMP == 0 ? HasStructureNear(tile) : p_sweep < kSweepsThatMixArms && HasItsKindBeside(unit, tile);
        return !isCrowded && PlaceOnFirst(p_recruit, FrontSites(unit, tile));
    }

    void PrepareZone(const Recruit& p_recruit)
    {
        DeploymentState::selectedUnit = p_recruit.unit;
        DeploymentState::PrepareSpawningZone();
    }

    // Keeps a copy, since preparing another recruit's zone changes the shared list. A zone stamped
    // 2 while _placements is 3 is recomputed and stamped 3, then reused until the next placement.
    // That refresh also changes the set behind references returned earlier.
    const OrderedSet<TileGO*>& ZoneOf(Recruit& p_recruit)
    {
        if (std::exchange(p_recruit.placementsAtZone, _placements) != _placements) {
            PrepareZone(p_recruit);
            p_recruit.zone = MapGO::listOfSpawnableTiles;
        }
        return p_recruit.zone;
    }

    bool ZoneTouches(Recruit& p_recruit, const Tile& p_point)
    {
        const OrderedSet<TileGO*>& zone = ZoneOf(p_recruit);
        return AnyOnOrBeside(p_point, [&](const Tile& p_tile) { return zone.contains(p_tile.tileGO); });
    }

    bool PlaceOnFirst(Recruit& p_recruit, const std::vector<Tile*>& p_sites)
    {
        const OrderedSet<TileGO*>& zone = ZoneOf(p_recruit);
        const Tile* site = FirstOf(p_sites, [&](const Tile& p_tile) { return zone.contains(p_tile.tileGO); });
        if (!site)
            return false;
        // A cached zone skips the preparation, so the shared selection and list may still belong
        // to another recruit. They are set for this one before it spawns.
        PrepareZone(p_recruit);
        Spawn(*p_recruit.unit, *site->tileGO);
        return true;
    }

    // SpawnUnit is not told which unit to place, so the caller must have selected p_unit and made
    // p_hex spawnable. Raising _placements makes the cached zones stale.
    void Spawn(Unit& p_unit, TileGO& p_hex)
    {
        p_hex.SpawnUnit(false, true, false);
        AddSaturating(_ai._currentUpkeepCost, p_unit.GetUpkeepCost(false));
        ++_placements;
    }

    bool DisbandIfTooDear(const Recruit& p_recruit)
    {
        const bool isTooDear = ShouldDisbandUnit(*p_recruit.unit);
        if (isTooDear)
            DisbandUnit(*p_recruit.unit);
        return isTooDear;
    }

    // Disbanding a unit that the enemy has to destroy would make the scenario impossible to win.
    bool ShouldDisbandUnit(const Unit& p_unit) const
    {
        if (p_unit.Hero || p_unit.IsKillGoal)
            return false;
        // Below one turn's income, level gives no protection: with 300 in hand and an income of
        // 400, even a level 5 unit goes. The refund may lift the purse past the limit and so spare
        // the next one.
        if (_us.MoneyAmount < _us.turnIncome)
            return true;
        return p_unit.Lvl <= kHighestExpendableLevel && _ai._upkeepSettingON &&
               _ai.GetUpkeepToBaseIncomeRatio() > _ai.GetUpkeepThresholdForAcceptingNewUnits();
    }

    // Clearing the reserve flag and setting IsDead makes IsWaiting and CanHost reject the unit at
    // once, though it is still in the player's list. The pointer in _disbanded keeps it alive
    // until Run removes it.
    void DisbandUnit(Unit& o_unit)
    {
        _disbanded.push_back(o_unit.shared_from_this());
        o_unit.CurrHP = 0;
        o_unit.IsDead = true;
        o_unit.IsReserve = false;
        _us.AddManpower(o_unit.manpowerCost, false, false);
        _us.AddMoney(o_unit.Cost, true);
    }

    AI& _ai;
    Player& _us = *TurnState::currPlayer;
    std::vector<Recruit> _recruits;
    std::vector<std::shared_ptr<Unit>> _disbanded;
    std::vector<Point> _points;
    int _placements = 0;
};

void AI::DeployUnits()
{
    Player& us = *TurnState::currPlayer;
    if (us.IsAtPeace() || !us.AreThereUnitsReadyForDeployment())
        return;
    // Counted afresh before Run, because Spawn adds the upkeep of each placed unit to it.
    _currentUpkeepCost = us.CalculateTotalUnitsUpkeep(true);
    Deployment(*this).Run();
}
