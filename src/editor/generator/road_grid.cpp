#include "editor/generator/road_grid.h"

#include "model/hex_grid.h"
#include "model/map.h"
#include "model/tile_kinds.h"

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

const std::vector<int>* RoadGrid::FindWay(int p_start, int p_goal)
{
    const std::optional<int> leastCost = FindLeastCost(p_start, p_goal);
    if (!leastCost)
        return nullptr;
    // A long search spends itself on ways that are never taken. When the cheapest ways all add the same hexes, which
    // of them is taken makes no difference.
    StartChoosing(p_start);
    if (!ChooseWay(p_goal, *leastCost, _hexes.size())) {
        if (FindTheOnlyNewRoad(p_start, p_goal, *leastCost))
            return &_way;
        ChooseWay(p_goal, *leastCost, std::numeric_limits<size_t>::max());
    }
    _way.clear();
    for (int index = p_goal; index != p_start; index = _parent[index])
        _way.push_back(index);
    return &_way;
}

void RoadGrid::LayRoad(const std::vector<int>& p_way)
{
    for (const int index : p_way)
        _hexes[index].stepCost = 0;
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

// First come, first served: a hex's way is only replaced by a cheaper one. Once the goal has its least cost, so has
// every hex on the way there, and no parent among them can change any more.
bool RoadGrid::ChooseWay(int p_goal, int p_leastCost, size_t p_steps)
{
    Hex* const hexes = _hexes.data();
    int* const parents = _parent.data();
    int* const queue = _queue.data();
    const size_t ringSize = _queue.size();
    const std::array<std::array<int, 6>, 2> steps = _steps;
    for (; _head != _tail && p_steps != 0; --p_steps) {
        const int from = queue[_head];
        _head = _head + 1 == ringSize ? 0 : _head + 1;
        hexes[from].isQueued = false;
        const int costSoFar = hexes[from].cost;
        // Unrolled, each direction's test is a branch of its own, which is foreseen far better than one for all six.
#pragma GCC unroll 6
        for (const int step : steps[hexes[from].isOddColumn]) {
            Hex& to = hexes[from + step];
            const int cost = costSoFar + to.stepCost;
            if (cost >= to.cost)
                continue;
            if (to.cost == kUnreached)
                _touched.push_back(from + step);
            to.cost = cost;
            parents[from + step] = from;
            if (from + step == p_goal && cost == p_leastCost)
                return true;
            if (!std::exchange(to.isQueued, true)) {
                queue[_tail] = from + step;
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
    _forwards.ForEachUpTo(p_leastCost, [&](int p_index, int p_costThere) {
        const int stepCost = _hexes[p_index].stepCost;
        const std::optional<int> costOnwards = _backwards.CostTo(p_index);
        if (stepCost > 0 && costOnwards && p_costThere + *costOnwards - stepCost == p_leastCost) {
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
    for (const int step : p_grid.StepsFrom(from)) {
        const int to = from + step;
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
