#include "editor/generator/generator_steps.h"
#include "editor/generator/road_grid.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"

namespace {

using namespace TilePieces;

// The longest is the limit. Most settlements find a partner without looking that far.
constexpr int kSearchRadii[] = {5, 12, 30};
// A road runs through these without turning them into road; only a victory point is left off the road itself.
constexpr QLatin1StringView kKeptGround[] = {TileType::kCity, TileType::kHarbour, TileType::kAirport,
                                             TileType::kFactory, TileType::kRefinery};

bool LinksRoads(const Tile& p_tile)
{
    return p_tile.IsVictoryPoint || p_tile.hasRoads;
}

// Links settlements by the cheapest way.
class RoadBuilder {
public:
    RoadBuilder(const Map& p_map, RoadGoals p_goals) : _grid(p_map), _goals(p_goals) {}

    void Link(Tile& p_settlement)
    {
        const Tile* partner = FindPartner(p_settlement);
        if (!partner)
            return;
        const std::vector<int>* way = _grid.FindWay(_grid.IndexOf(p_settlement), _grid.IndexOf(*partner));
        if (!way)
            return;
        for (const int index : *way) {
            Tile& tile = _grid.TileAt(index);
            tile.hasRoads = !tile.IsVictoryPoint;
        }
        _grid.LayRoad(*way);
        p_settlement.hasBeenLinked = true;
    }

private:
    // The nearest that can be reached and has not linked itself to another yet.
    const Tile* FindPartner(Tile& p_settlement)
    {
        const int start = _grid.IndexOf(p_settlement);
        for (const int radius : kSearchRadii) {
            for (const Tile* tile : StaticClass::GetAllTilesInRadiusAround(p_settlement, radius)) {
                const bool isGoal = tile->IsVictoryPoint || _goals == RoadGoals::EverySettlement;
                if (isGoal && tile != &p_settlement && !tile->hasBeenLinked && IsSettlement(*tile) &&
                    _grid.CanReach(start, _grid.IndexOf(*tile)))
                    return tile;
            }
        }
        return nullptr;
    }

    RoadGrid _grid;
    RoadGoals _goals;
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

// A way across a wrapping map's seam counts, though no piece can show it.
QString ChoosePiece(const Tile& p_road)
{
    constexpr int kMostWays = 3;
    static const std::vector<PieceRule> rules = ListPieceRules();

    const Edges places = EdgesTowards(p_road, [](const Tile& p_tile) { return p_tile.IsVictoryPoint; });
    Edges ways = places | EdgesTowards(p_road, [](const Tile& p_tile) { return p_tile.hasRoads; });
    const int count =
        int(std::ranges::count_if(p_road.neighbours, [](const Tile* p_tile) { return LinksRoads(*p_tile); }));
    if (count == 1)
        return TileType::kPlain;
    if (count > kMostWays) {
        constexpr Edges kDropOrder[] = {N, S, NE, SE, SW, NW};
        const auto dropped = std::ranges::find_if(kDropOrder, [&](Edges p_edge) { return places & p_edge; });
        if (dropped != std::end(kDropOrder))
            ways ^= *dropped;
    }

    for (const PieceRule& rule : rules) {
        if (std::popcount(rule.edges) == std::min(count, kMostWays) && (rule.edges & ways) == rule.edges)
            return rule.name;
    }
    return TileType::kRoad;
}

} // namespace

void GenerateRoads(RoadGoals p_goals)
{
    const Map& map = CurrentMap();
    RoadBuilder builder(map, p_goals);
    for (const auto& tile : map.TilesTable) {
        if (tile->IsVictoryPoint && !tile->hasBeenLinked && IsSettlement(*tile))
            builder.Link(*tile);
    }
    for (const auto& tile : map.TilesTable) {
        const bool isKept = std::ranges::find(kKeptGround, tile->Type) != std::end(kKeptGround);
        if (!tile->hasRoads || isKept ||
            std::ranges::none_of(tile->neighbours, [](const Tile* p_tile) { return LinksRoads(*p_tile); }))
            continue;
        tile->Name = ChoosePiece(*tile);
        tile->Type = tile->Name == TileType::kPlain ? TileType::kPlain : TileType::kRoad;
    }
}
