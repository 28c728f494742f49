#include "editor/generator/generator_steps.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"

namespace {

using namespace TilePieces;

constexpr int kImpassable = -1;
// In fifths of a step over open country.
constexpr int kPlainCost = 5;
constexpr int kRiverCost = 30;
constexpr int kCostPerMovementPoint = 5;
// The longest is the limit. Most settlements find a partner without looking that far.
constexpr int kSearchRadii[] = {5, 12, 30};

int StepCost(const Tile& p_tile)
{
    if (p_tile.Type == TileType::kSea || p_tile.Type == TileType::kMountain)
        return kImpassable;
    if (p_tile.IsVictoryPoint)
        return 0;
    if (p_tile.Type == TileType::kRiver)
        return kRiverCost;
    return p_tile.Type == TileType::kPlain ? kPlainCost : p_tile.MPCost * kCostPerMovementPoint;
}

// Links settlements by the cheapest way. Roads cost nothing to follow, so a search runs far along them: it works on a
// compact copy of the map.
class RoadBuilder {
public:
    explicit RoadBuilder(const Map& p_map) : _map(p_map), _nodes(p_map.TilesTable.size())
    {
        for (const auto& tile : p_map.TilesTable)
            _nodes[IndexOf(*tile)].stepCost = StepCost(*tile);
        for (const auto& tile : p_map.TilesTable)
            JoinToNeighbours(*tile);
        NumberLandMasses();
    }

    void Link(Tile& p_settlement)
    {
        const Tile* partner = FindPartner(p_settlement);
        if (!partner)
            return;
        const int start = IndexOf(p_settlement);
        ChooseWay(start, IndexOf(*partner), FindLeastCost(start, IndexOf(*partner)));
        for (int index = IndexOf(*partner); index != start; index = _nodes[index].parent) {
            Tile& tile = *_map.TilesTable.begin()[index];
            tile.hasRoads = !tile.IsVictoryPoint;
            _nodes[index].stepCost = 0;
        }
        p_settlement.hasBeenLinked = true;
    }

private:
    struct Node {
        std::array<int, kEdgeCount> ways{};
        int wayCount = 0;
        int stepCost = 0;
        int landMass = 0;
        int parent = 0;
        int cost = 0;
        bool isQueued = false;
        int lastSearch = 0;
    };

    int IndexOf(const Tile& p_tile) const { return p_tile.PosX * _map.SizeY + p_tile.PosY; }
    std::span<const int> WaysFrom(int p_index) const
    {
        return {_nodes[p_index].ways.data(), size_t(_nodes[p_index].wayCount)};
    }

    void JoinToNeighbours(const Tile& p_tile)
    {
        Node& node = _nodes[IndexOf(p_tile)];
        for (const Tile* neighbour : p_tile.neighbours) {
            if (node.stepCost != kImpassable && _nodes[IndexOf(*neighbour)].stepCost != kImpassable)
                node.ways[node.wayCount++] = IndexOf(*neighbour);
        }
    }

    void NumberLandMasses()
    {
        std::vector<int> open;
        for (int seed = 0; seed < std::ssize(_nodes); ++seed) {
            for (open.push_back(seed); !open.empty();) {
                const int index = open.back();
                open.pop_back();
                if (_nodes[index].landMass != 0)
                    continue;
                _nodes[index].landMass = seed + 1;
                std::ranges::copy(WaysFrom(index), std::back_inserter(open));
            }
        }
    }

    // The nearest that can be reached and has not linked itself to another yet.
    const Tile* FindPartner(Tile& p_settlement) const
    {
        const int landMass = _nodes[IndexOf(p_settlement)].landMass;
        for (const int radius : kSearchRadii) {
            for (const Tile* tile : StaticClass::GetAllTilesInRadiusAround(p_settlement, radius)) {
                if (tile->IsVictoryPoint && tile != &p_settlement && !tile->hasBeenLinked && IsSettlement(*tile) &&
                    _nodes[IndexOf(*tile)].landMass == landMass)
                    return tile;
            }
        }
        return nullptr;
    }

    // A hex costs the same from every side, so the first way found to it is a cheapest one. There must be a way.
    int FindLeastCost(int p_start, int p_goal)
    {
        for (std::vector<int>& bucket : _openByCost)
            bucket.clear();
        _nodes[p_start].lastSearch = ++_search;
        Open(p_start, 0);

        for (size_t cost = 0;; ++cost) {
            for (size_t next = 0; next < _openByCost[cost].size(); ++next) {
                const int from = _openByCost[cost][next];
                for (const int to : WaysFrom(from)) {
                    if (std::exchange(_nodes[to].lastSearch, _search) == _search)
                        continue;
                    if (to == p_goal)
                        return int(cost) + _nodes[to].stepCost;
                    Open(to, cost + _nodes[to].stepCost);
                }
            }
        }
    }

    // Of the cheapest ways, takes the one that a search in first-come order finds first. Once the goal has its least
    // cost, so has every hex on the way there, and no parent among them can change any more.
    void ChooseWay(int p_start, int p_goal, int p_leastCost)
    {
        _nodes[p_start].lastSearch = ++_search;
        _nodes[p_start].cost = 0;
        _queue.assign(1, p_start);
        for (size_t next = 0;; ++next) {
            const int from = _queue[next];
            _nodes[from].isQueued = false;
            for (const int to : WaysFrom(from)) {
                Node& node = _nodes[to];
                const int cost = _nodes[from].cost + node.stepCost;
                const bool isNew = std::exchange(node.lastSearch, _search) != _search;
                if (!isNew && cost >= node.cost)
                    continue;
                node.cost = cost;
                node.parent = from;
                if (to == p_goal && cost == p_leastCost)
                    return;
                if (!std::exchange(node.isQueued, true) || isNew)
                    _queue.push_back(to);
            }
        }
    }

    void Open(int p_index, size_t p_cost)
    {
        if (p_cost >= _openByCost.size())
            _openByCost.resize(p_cost + 1);
        _openByCost[p_cost].push_back(p_index);
    }

    const Map& _map;
    std::vector<Node> _nodes;
    std::vector<std::vector<int>> _openByCost;
    std::vector<int> _queue;
    int _search = 0;
};

struct PieceRule {
    QString name;
    Edges edges;
};

PieceRule RuleFor(int p_piece, Edges p_unservedEdge = 0)
{
    const Piece& piece = *Named("Road" + std::to_string(p_piece));
    return {QString::fromStdString(piece.name), piece.joins.road | p_unservedEdge};
}

// The first that fits is taken. Three ways side by side get a bend that leaves out the middle one.
std::vector<PieceRule> ListPieceRules()
{
    std::vector<PieceRule> rules;
    for (const int piece : {1, 2, 3, 4, 5, 10, 11, 12, 13, 6, 7, 8, 9, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})
        rules.push_back(RuleFor(piece));
    for (const auto& [piece, middle] : {std::pair{2, N}, {3, S}, {10, SW}, {11, NW}, {12, NE}, {13, SE}})
        rules.push_back(RuleFor(piece, middle));
    return rules;
}

QString ChoosePiece(const Tile& p_road)
{
    constexpr int kMostWays = 3;
    static const std::vector<PieceRule> rules = ListPieceRules();

    const Edges places = EdgesTowards(p_road, [](const Tile& p_tile) { return p_tile.IsVictoryPoint; });
    Edges ways = places | EdgesTowards(p_road, [](const Tile& p_tile) { return p_tile.hasRoads; });
    if (std::popcount(ways) > kMostWays) {
        constexpr Edges kDropOrder[] = {N, S, NE, SE, SW, NW};
        const auto dropped = std::ranges::find_if(kDropOrder, [&](Edges p_edge) { return places & p_edge; });
        if (dropped != std::end(kDropOrder))
            ways ^= *dropped;
    }

    const int count = std::min(std::popcount(ways), kMostWays);
    for (const PieceRule& rule : rules) {
        if (std::popcount(rule.edges) == count && (rule.edges & ways) == rule.edges)
            return rule.name;
    }
    return TileType::kRoad;
}

} // namespace

void GenerateRoads()
{
    const Map& map = CurrentMap();
    RoadBuilder builder(map);
    for (const auto& tile : map.TilesTable) {
        if (tile->IsVictoryPoint && IsSettlement(*tile))
            builder.Link(*tile);
    }
    for (const auto& tile : map.TilesTable) {
        if (tile->hasRoads) {
            tile->Name = ChoosePiece(*tile);
            tile->Type = TileType::kRoad;
        }
    }
}
