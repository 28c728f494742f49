#include "battlefield/supply/supply_route.h"

#include "battlefield/map_go.h"
#include "battlefield/nearest_points.h"
#include "model/game_data.h"
#include "model/player.h"

#include <array>

namespace {

constexpr size_t kMaxSources = 35;
constexpr int kBuckets = 100;
constexpr int kMaxRouteCost = 98;
constexpr int kBlocked = 100;
constexpr int kAirportPenalty = 50;
constexpr int kRuinedAirportCost = 99;
constexpr int kPoorSourcePenalty = 70;
constexpr int kEnemyPenalty = 10;
constexpr int kMaxPathLength = 100;
constexpr int kNearTieMargin = 10;

struct Source {
    float distance = 0;
    Tile* tile = nullptr;

    bool operator<(const Source& p_other) const
    {
        return std::tie(distance, tile->PosX, tile->PosY) <
               std::tie(p_other.distance, p_other.tile->PosX, p_other.tile->PosY);
    }
};

// Compared as the candidates are ranked: the cheapest first, then the shortest, then the nearest.
struct SupplyRouteData {
    int supplyAmount = 0;
    int pathLength = 0;
    size_t sourceIndex = 0;

    auto operator<=>(const SupplyRouteData&) const = default;
};

// Throughout, a side is judged by the relations cached for the unit's owner.
bool IsFriendly(const Unit& p_unit)
{
    return p_unit.OwnerPlayer && p_unit.OwnerPlayer->isAlliedWithGivenPlayer;
}

bool HoldsStranger(const Tile& p_tile)
{
    return p_tile.GroundUnit && !IsFriendly(*p_tile.GroundUnit);
}

// The victory points filed by where they lie, kept until the land or the list of them changes.
const NearestPoints& FiledVictoryPoints()
{
    static struct {
        const MapGO* board = nullptr;
        uint64_t landRevision = 0;
        const TileGO* const* points = nullptr;
        size_t count = 0;
        NearestPoints filed;
    } kept;
    const std::vector<TileGO*>& points = MapGO::listOfAllVps;
    if (kept.board != MapGO::instance || kept.landRevision != Tile::LandRevision() || kept.points != points.data() ||
        kept.count != points.size()) {
        kept = {MapGO::instance, Tile::LandRevision(), points.data(), points.size(),
                NearestPoints(points, [](const TileGO&) { return true; })};
    }
    return kept.filed;
}

// The sources are ranked wholly, by distance and then by place, so the nearest are the same whichever way they are
// found: the victory points ring by ring of cells outwards, until nothing further out could be among them.
std::vector<Source> ListNearestSources(const TileGO& p_hex)
{
    std::vector<Source> sources;
    const auto consider = [&](const TileGO& p_candidate) {
        if (p_candidate.tile->IsValidSupplySource())
            sources.push_back({Distance(p_candidate, p_hex), p_candidate.tile});
    };

    const NearestPoints& points = FiledVictoryPoints();
    const auto considerPoint = [&](const NearestPoints::Point& p_point) { consider(*p_point.hex); };
    for (int ring = 0; points.VisitRing(p_hex.position, ring, considerPoint); ++ring) {
        if (sources.size() < kMaxSources)
            continue;
        std::nth_element(sources.begin(), sources.begin() + (kMaxSources - 1), sources.end());
        if (sources[kMaxSources - 1].distance <= NearestPoints::Beyond(ring))
            break;
    }
    for (const auto& side : GameData::GetInstance().listOfPlayers) {
        if (!side->isAlliedWithGivenPlayer)
            continue;
        for (const auto& unit : side->ListOfUnits) {
            const TileGO* hex = unit->IsSupplyDepot && unit->unitGO ? unit->unitGO->tileGO : nullptr;
            if (hex && !hex->tile->IsVictoryPoint && hex->tile->GroundUnit == unit)
                consider(*hex);
        }
    }

    if (sources.size() > kMaxSources) {
        std::nth_element(sources.begin(), sources.begin() + kMaxSources, sources.end());
        sources.resize(kMaxSources);
    }
    std::sort(sources.begin(), sources.end());
    return sources;
}

bool IsImpassable(const Tile& p_tile)
{
    if (p_tile.IsBridgeDestroyed || (p_tile.isVisible && HoldsStranger(p_tile)))
        return true;
    switch (p_tile.enumType) {
    case TileTypes::MOUNTAIN: return true;
    case TileTypes::RIVER: return !p_tile.isFrozen && !p_tile.GroundUnit;
    case TileTypes::SEA: return !p_tile.isFrozen && !p_tile.Bridge;
    default: return false;
    }
}

int StepCost(const Tile& p_tile, const Unit& p_unit)
{
    const bool isForeignPoint =
        p_tile.IsVictoryPoint && p_tile.ownerPlayer && !p_tile.ownerPlayer->isAlliedWithGivenPlayer;
    if (isForeignPoint || IsImpassable(p_tile))
        return kBlocked;

    const int penalty = p_tile.GetTileSuppliesPenalty(p_unit);
    const Player* holder = p_tile.terrainOwner;
    if (holder && holder->isAtWarWithGivenPlayer)
        return penalty == 0 ? p_tile.MPCost : 2 * penalty;
    return !holder || holder->isAlliedWithGivenPlayer ? penalty : kBlocked;
}

int CostAtSource(Tile& p_source)
{
    const int base = std::max(0, p_source.Search().cost - p_source.MPCost);
    const bool isRuined = p_source.NumberOfTurnsAtLowProd > 0;
    if (p_source.enumType == TileTypes::AIRPORT)
        return isRuined ? kRuinedAirportCost : base + kAirportPenalty;
    if (p_source.GroundUnit && p_source.GroundUnit->IsSupplyDepot && IsFriendly(*p_source.GroundUnit))
        return base;
    const bool isPoor = isRuined || p_source.Name.contains(TileNames::kSmallHarbour) ||
                        p_source.Name.contains(TileNames::kVillage, Qt::CaseInsensitive);
    return isPoor ? base + kPoorSourcePenalty : base;
}

// Spreads out from the unit through one first-in first-out bucket per cost, pricing each source as it comes up.
class SupplySearch {
public:
    SupplySearch(const Unit& p_unit, Tile& p_start, std::vector<Source> p_sources)
        : _unit(p_unit), _start(p_start), _sources(std::move(p_sources))
    {}

    // Null when no source can be reached.
    Tile* FindBestSource(int& o_supplyAmount)
    {
        Spread();
        if (_routes.empty())
            return nullptr;
        const SupplyRouteData& chosen = Choose();
        o_supplyAmount = chosen.supplyAmount;
        return _sources[chosen.sourceIndex].tile;
    }

private:
    using Buckets = std::array<std::vector<Tile*>, kBuckets>;

    // Every unit asks several times a turn, so the memory is kept.
    static Buckets& EmptyBuckets()
    {
        static Buckets buckets;
        for (auto& bucket : buckets)
            bucket.clear();
        return buckets;
    }

    void Spread()
    {
        const int startCost = _start.GetTileSuppliesPenalty(_unit);
        if (startCost >= kBuckets)
            return;
        Tile::SetupAllForAStar();
        _start.Search().cost = startCost;
        _start.Search().visited = true;
        _buckets[startCost].push_back(&_start);

        // A source is priced at no less than its route without its own hex.
        int largestRebate = 0;
        for (const Source& source : _sources)
            largestRebate = std::max<int>(largestRebate, source.tile->MPCost);

        for (int cost = startCost; cost < kBuckets && CouldBeChosen(cost - largestRebate); ++cost) {
            // Railroads cost nothing, so a bucket grows while it is emptied.
            for (size_t i = 0; i < _buckets[cost].size(); ++i)
                Settle(*_buckets[cost][i], cost);
        }
    }

    bool CouldBeChosen(int p_supplyAmount) const
    {
        if (_routes.empty())
            return true;
        const int margin = PrefersShortRoutes() ? kNearTieMargin : 0;
        return _routes.size() < _sources.size() && p_supplyAmount <= std::ranges::min(_routes).supplyAmount + margin;
    }

    void Settle(Tile& p_tile, int p_cost)
    {
        if (p_tile.IsVictoryPoint || p_tile.GroundUnit)
            PriceIfSource(p_tile);
        for (Tile* next : p_tile.neighbours) {
            TileSearch& notes = next->Search();
            // A hex costs the same from every side, and the first to ask is the cheapest.
            if (std::exchange(notes.visited, true))
                continue;
            const int cost = p_cost + StepCost(*next, _unit);
            if (cost > kMaxRouteCost)
                continue;
            notes.cost = cost;
            notes.parent = &p_tile;
            _buckets[cost].push_back(next);
        }
    }

    void PriceIfSource(Tile& p_tile)
    {
        const auto source = std::ranges::find(_sources, &p_tile, &Source::tile);
        if (source == _sources.end())
            return;

        std::vector<const Unit*> enemies;
        int length = 0;
        for (Tile* tile = &p_tile; tile != &_start && length < kMaxPathLength; tile = tile->Search().parent, ++length)
            NoteEnemiesAround(*tile, enemies);
        const int amount = CostAtSource(p_tile) + kEnemyPenalty * static_cast<int>(enemies.size());
        _routes.push_back({amount, length, static_cast<size_t>(source - _sources.begin())});
    }

    void NoteEnemiesAround(const Tile& p_tile, std::vector<const Unit*>& o_enemies) const
    {
        for (const Tile* next : p_tile.neighbours) {
            const Unit* unit = next->GroundUnit.get();
            const bool isEnemy = unit && unit->OwnerPlayer && unit->OwnerPlayer->isAtWarWithGivenPlayer;
            if (isEnemy && next != &_start && CanCutSupplies(*unit) && !Contains(o_enemies, unit))
                o_enemies.push_back(unit);
        }
    }

    // The choice is reconsidered once per source, and swings each time between the cheapest route and a much shorter
    // one that is nearly as cheap. So it ends on the shorter one when the number of sources is odd.
    bool PrefersShortRoutes() const { return _sources.size() % 2 == 1; }

    const SupplyRouteData& Choose()
    {
        std::ranges::sort(_routes);
        const SupplyRouteData& cheapest = _routes.front();
        const auto shortCut = std::ranges::find_if(_routes, [&](const SupplyRouteData& p_route) {
            return p_route.supplyAmount <= cheapest.supplyAmount + kNearTieMargin &&
                   2 * p_route.pathLength < cheapest.pathLength;
        });
        return PrefersShortRoutes() && shortCut != _routes.end() ? *shortCut : cheapest;
    }

    const Unit& _unit;
    Tile& _start;
    const std::vector<Source> _sources;
    Buckets& _buckets = EmptyBuckets();
    std::vector<SupplyRouteData> _routes;
};

} // namespace

bool CanCutSupplies(const Unit& p_unit)
{
    return !p_unit.IsCommander && !p_unit.IsTrain && p_unit.MaxMP > 0;
}

std::optional<SupplyRoute> FindSupplyRoute(const UnitGO& p_counter)
{
    for (const auto& side : GameData::GetInstance().listOfPlayers)
        side->CacheAllianceAndWarForGivenPlayer(*p_counter.unit->OwnerPlayer);
    std::vector<Source> sources = ListNearestSources(*p_counter.tileGO);
    if (sources.empty())
        return std::nullopt;

    int amount = 0;
    Tile* source = SupplySearch(*p_counter.unit, *p_counter.tileGO->tile, std::move(sources)).FindBestSource(amount);

    // The search does not see units in the fog, but supplies do not get past them.
    SupplyRoute route;
    bool isCut = !source;
    for (Tile* tile = source; tile; tile = tile->Search().parent) {
        route.line.push_back(tile->tileGO);
        isCut = isCut || HoldsStranger(*tile);
    }
    std::ranges::reverse(route.line);
    route.level = isCut ? 0 : std::max(0.f, kFullSupply - static_cast<float>(amount));
    return route;
}
