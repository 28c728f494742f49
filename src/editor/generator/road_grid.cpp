#include "editor/generator/road_grid.h"

#include "model/hex_grid.h"
#include "model/map.h"
#include "model/tile_kinds.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr int kUnreached = std::numeric_limits<int>::max();
constexpr int kBarred = -1;
// In fifths of a step over open country.
constexpr int kPlainCost = 5;
constexpr int kRiverCost = 30;
constexpr int kCostPerMovementPoint = 5;

int StepCost(const Tile& p_tile)
{
    if (p_tile.Type == TileType::kSea || p_tile.Type == TileType::kMountain)
        return RoadGrid::kImpassable;
    if (p_tile.IsVictoryPoint || p_tile.hasRoads)
        return 0;
    if (p_tile.Type == TileType::kRiver)
        return kRiverCost;
    return p_tile.Type == TileType::kPlain ? kPlainCost : p_tile.MPCost * kCostPerMovementPoint;
}

// A neighbour across the seam lies on no side of the tile.
bool CrossesTheSeam(const Map& p_map)
{
    for (int y = 0; p_map.SizeX > 0 && y < p_map.SizeY; ++y) {
        const Tile& west = p_map.TileAt(0, y);
        if (std::ranges::any_of(west.neighbours, [&](const Tile* p_tile) { return !DirectionBetween(west, *p_tile); }))
            return true;
    }
    return false;
}

} // namespace

RoadGrid::RoadGrid(const Map& p_map)
    : _map(p_map), _height(p_map.SizeY + 2),
      _hexes(size_t(p_map.SizeX + 2) * _height, {.cost = kBarred, .stepCost = kImpassable}), _landMass(_hexes.size()),
      _freeGroup(_hexes.size()), _forwards(_hexes.size()), _backwards(_hexes.size()), _parent(_hexes.size()),
      _queue(_hexes.size() + 1)
{
    for (const int parity : {0, 1}) {
        for (const HexDirection direction : kHexDirections) {
            const HexCell step = HexStep({parity, 0}, direction);
            _steps[parity][static_cast<int>(direction)] = (step.x - parity) * _height + step.y;
        }
    }
    for (const auto& tile : p_map.TilesTable) {
        Hex& hex = _hexes[IndexOf(*tile)];
        hex.stepCost = static_cast<int16_t>(StepCost(*tile));
        hex.cost = hex.stepCost == kImpassable ? kBarred : kUnreached;
        hex.isOddColumn = tile->PosX & 1;
        _hasFreeGround |= hex.stepCost == 0 && !tile->IsVictoryPoint && !tile->hasRoads;
    }
    if (CrossesTheSeam(p_map)) {
        FollowNeighbours();
        return;
    }
    for (int index = 0; index < std::ssize(_freeGroup); ++index)
        _freeGroup[index] = index;
    for (int index = 0; index < std::ssize(_hexes); ++index) {
        if (_hexes[index].stepCost == 0)
            JoinFreeNeighbours(index);
    }
    NumberLandMasses();
}

int RoadGrid::IndexOf(const Tile& p_tile) const
{
    return (p_tile.PosX + 1) * _height + p_tile.PosY + 1;
}

Tile& RoadGrid::TileAt(int p_index) const
{
    return _map.TileAt(p_index / _height - 1, p_index % _height - 1);
}

void RoadGrid::FollowNeighbours()
{
    // The first hex of the frame is never entered.
    _neighbours.assign(_hexes.size(), {});
    for (const auto& tile : _map.TilesTable) {
        std::array<int, 6>& neighbours = _neighbours[IndexOf(*tile)];
        std::ranges::transform(tile->neighbours, neighbours.begin(),
                               [&](const Tile* p_tile) { return IndexOf(*p_tile); });
    }
}

bool RoadGrid::CanReach(int p_start, int p_goal)
{
    if (_neighbours.empty())
        return _landMass[p_start] == _landMass[p_goal];
    return SearchOnwards(p_start, p_goal).has_value();
}

std::optional<int> RoadGrid::SearchOnwards(int p_start, int p_goal)
{
    if (std::exchange(_searchedFrom, p_start) != p_start)
        _forwards.Start(p_start);
    while (!_forwards.CostTo(p_goal) && !_forwards.IsExhausted())
        _forwards.Expand(*this, -1);
    return _forwards.CostTo(p_goal);
}

const std::vector<int>* RoadGrid::FindWay(int p_start, int p_goal)
{
    if (!_neighbours.empty()) {
        const std::optional<int> leastCost = SearchOnwards(p_start, p_goal);
        if (!leastCost)
            return nullptr;
        StartChoosing(p_start);
        ChooseWay(p_goal, *leastCost, std::numeric_limits<size_t>::max(),
                  [neighbours = _neighbours.data()](int p_from) {
                      return Around{0, &neighbours[p_from]};
                  });
        return &WalkBack(p_start, p_goal);
    }
    const std::optional<int> costBetween = FindLeastCost(p_start, p_goal);
    if (!costBetween)
        return nullptr;
    // A goal that is no place costs what it costs to enter it as well.
    const int leastCost = *costBetween + _hexes[p_goal].stepCost;
    // A long search spends itself on ways that are never taken. When the cheapest ways all add the same hexes, which
    // of them is taken makes no difference.
    StartChoosing(p_start);
    if (!ChooseWay(p_goal, leastCost, _hexes.size())) {
        if (FindTheOnlyNewRoad(p_start, p_goal, leastCost))
            return &_way;
        ChooseWay(p_goal, leastCost, std::numeric_limits<size_t>::max());
    }
    return &WalkBack(p_start, p_goal);
}

const std::vector<int>& RoadGrid::WalkBack(int p_start, int p_goal)
{
    _way.clear();
    for (int index = p_goal; index != p_start; index = _parent[index])
        _way.push_back(index);
    return _way;
}

void RoadGrid::LayRoad(const std::vector<int>& p_way)
{
    for (const int index : p_way)
        _hexes[index].stepCost = 0;
    _searchedFrom = -1;
    if (!_neighbours.empty())
        return;
    for (const int index : p_way)
        JoinFreeNeighbours(index);
}

int RoadGrid::FreeGroupOf(int p_index)
{
    while (_freeGroup[p_index] != p_index)
        p_index = _freeGroup[p_index] = _freeGroup[_freeGroup[p_index]];
    return p_index;
}

void RoadGrid::JoinFreeNeighbours(int p_index)
{
    for (const int step : StepsFrom(p_index)) {
        if (_hexes[p_index + step].stepCost != 0)
            continue;
        const int group = FreeGroupOf(p_index);
        const int other = FreeGroupOf(p_index + step);
        _freeGroup[std::max(group, other)] = std::min(group, other);
    }
}

void RoadGrid::NumberLandMasses()
{
    std::vector<int> open;
    for (int seed = 0; seed < std::ssize(_landMass); ++seed) {
        if (_landMass[seed] != 0)
            continue;
        _landMass[seed] = seed + 1;
        if (_hexes[seed].stepCost == kImpassable)
            continue;
        for (open.push_back(seed); !open.empty();) {
            const int index = open.back();
            open.pop_back();
            for (const int step : StepsFrom(index)) {
                const int next = index + step;
                if (_hexes[next].stepCost != kImpassable && std::exchange(_landMass[next], seed + 1) == 0)
                    open.push_back(next);
            }
        }
    }
}

std::optional<int> RoadGrid::FindLeastCost(int p_start, int p_goal)
{
    const int startGroup = FreeGroupOf(p_start);
    const int goalGroup = FreeGroupOf(p_goal);
    _haveSearched = startGroup != goalGroup;
    if (!_haveSearched)
        return 0;
    // Every way leaves the free hexes around the start at the cost of none, and reaches those around the goal at its
    // full cost.
    _forwards.Start(p_start);
    _backwards.Start(p_goal);
    while (!_forwards.IsExhausted() && !_backwards.IsExhausted()) {
        if (const std::optional<int> cost = _forwards.Expand(*this, goalGroup))
            return cost;
        if (const std::optional<int> cost = _backwards.Expand(*this, startGroup))
            return cost;
    }
    return std::nullopt;
}

void RoadGrid::StartChoosing(int p_start)
{
    for (const int index : _touched) {
        _hexes[index].cost = kUnreached;
        _hexes[index].isQueued = false;
    }
    _touched.assign(1, p_start);
    _hexes[p_start].cost = 0;
    _head = 0;
    _tail = 0;
    _queue[_tail++] = p_start;
}

bool RoadGrid::ChooseWay(int p_goal, int p_leastCost, size_t p_steps)
{
    const std::array<std::array<int, 6>, 2> steps = _steps;
    const Hex* const hexes = _hexes.data();
    return ChooseWay(p_goal, p_leastCost, p_steps, [&steps, hexes](int p_from) {
        return Around{p_from, &steps[hexes[p_from].isOddColumn]};
    });
}

// First come, first served: a hex's way is only replaced by a cheaper one. Once the goal has its least cost, so has
// every hex on the way there, and no parent among them can change any more.
template <class Neighbours>
bool RoadGrid::ChooseWay(int p_goal, int p_leastCost, size_t p_steps, Neighbours p_neighbours)
{
    Hex* const hexes = _hexes.data();
    int* const parents = _parent.data();
    int* const queue = _queue.data();
    const size_t ringSize = _queue.size();
    for (; _head != _tail && p_steps != 0; --p_steps) {
        const int from = queue[_head];
        _head = _head + 1 == ringSize ? 0 : _head + 1;
        hexes[from].isQueued = false;
        const int costSoFar = hexes[from].cost;
        const auto [base, offsets] = p_neighbours(from);
        // Unrolled, each direction's test is a branch of its own, which is foreseen far better than one for all six.
#pragma GCC unroll 6
        for (const int offset : *offsets) {
            const int next = base + offset;
            Hex& to = hexes[next];
            const int cost = costSoFar + to.stepCost;
            if (cost >= to.cost)
                continue;
            if (to.cost == kUnreached)
                _touched.push_back(next);
            to.cost = cost;
            parents[next] = from;
            if (next == p_goal && cost == p_leastCost)
                return true;
            if (!std::exchange(to.isQueued, true)) {
                queue[_tail] = next;
                _tail = _tail + 1 == ringSize ? 0 : _tail + 1;
            }
        }
    }
    return _head == _tail;
}

// The hexes that cost something and lie on a cheapest way. When they cost the least cost together, every cheapest
// way goes through all of them, and the rest of every such way is road or place already.
bool RoadGrid::FindTheOnlyNewRoad(int p_start, int p_goal, int p_leastCost)
{
    if (_hasFreeGround)
        return false;
    // The searches that found the least cost go on from where they stopped.
    if (!_haveSearched) {
        _forwards.Start(p_start);
        _backwards.Start(p_goal);
    }
    _forwards.ExpandUpTo(*this, p_leastCost);
    _backwards.ExpandUpTo(*this, p_leastCost);
    _way.clear();
    int cost = 0;
    // The way back from the goal does not pay for the goal itself.
    const int goalCost = _hexes[p_goal].stepCost;
    _forwards.ForEachUpTo(p_leastCost, [&](int p_index, int p_costThere) {
        const int stepCost = _hexes[p_index].stepCost;
        const std::optional<int> costOnwards = _backwards.CostTo(p_index);
        if (stepCost > 0 && costOnwards && p_costThere + *costOnwards - stepCost + goalCost == p_leastCost) {
            _way.push_back(p_index);
            cost += stepCost;
        }
    });
    return cost == p_leastCost;
}

void RoadGrid::CheapestFirst::Start(int p_from)
{
    for (std::vector<int>& open : _openByCost)
        open.clear();
    if (_openByCost.empty())
        _openByCost.emplace_back();
    _reached[p_from] = {.search = ++_search, .cost = 0};
    _openByCost[0].push_back(p_from);
    _cost = 0;
    _next = 0;
}

std::optional<int> RoadGrid::CheapestFirst::Expand(RoadGrid& p_grid, int p_goal)
{
    while (_next >= _openByCost[_cost].size()) {
        _next = 0;
        if (++_cost == _openByCost.size())
            return std::nullopt;
    }
    const int from = _openByCost[_cost][_next++];
    // Every neighbour is seen to, so that the search can go on from here.
    bool isAtGoal = false;
    const auto [base, offsets] = p_grid.AroundOf(from);
    for (const int offset : *offsets) {
        const int to = base + offset;
        const int stepCost = p_grid._hexes[to].stepCost;
        if (stepCost == kImpassable || _reached[to].search == _search)
            continue;
        isAtGoal |= stepCost == 0 && p_goal >= 0 && p_grid.FreeGroupOf(to) == p_goal;
        const size_t cost = _cost + stepCost;
        _reached[to] = {.search = _search, .cost = static_cast<int>(cost)};
        if (cost >= _openByCost.size())
            _openByCost.resize(cost + 1);
        _openByCost[cost].push_back(to);
    }
    return isAtGoal ? std::optional(static_cast<int>(_cost)) : std::nullopt;
}

void RoadGrid::CheapestFirst::ExpandUpTo(RoadGrid& p_grid, int p_cost)
{
    while (!IsExhausted() && _cost <= size_t(p_cost))
        Expand(p_grid, -1);
}

std::optional<int> RoadGrid::CheapestFirst::CostTo(int p_index) const
{
    if (_reached[p_index].search != _search)
        return std::nullopt;
    return _reached[p_index].cost;
}
