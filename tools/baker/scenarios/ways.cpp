/*
 * Lays rails and roads over the draft as edges of its hexes. Surveyor searches for the
 * cheapest-looking route between two hexes, tests the hexes on the way against the tile pieces,
 * and writes the edges once the goal is reached. Routes laid earlier shape later ones, since a
 * built way is cheap to follow. The lanes come last because they fill in between towns that are
 * not yet linked.
 */
#include "ways.h"

#include "draft.h"
#include "steps.h"

#include <queue>
#include <set>

using namespace TilePieces;

namespace {

// What a hex adds to the price of a route; open country costs 10.
constexpr int kBuiltEffort = 6;
// Replaces the effort of the terrain and is not added to it.
constexpr int kBridgeEffort = 30;
constexpr int kBendEffort = 2;
constexpr int kSharedHexEffort = 6;
// The estimate for each row still to go. Just under the 10 of open country, it draws the search
// towards the goal without outbidding a straight route over open ground.
constexpr int kHopedEffort = 9;
// A route that costs more than this for each hex as the crow flies, plus a flat allowance, is not built.
constexpr int kMostEffort = 36;
// Lets short legs afford a detour or a bridge: over 10 rows the limit is 36 * 10 + 70 = 430, over
// 1 row it is still 106.
constexpr int kAllowance = 70;
constexpr int kUsualLaneLength = 12;

using Way = Edges Joins::*;

// Packs the three sets of edges side by side into one number. With six edges to a hex, road 1,
// rail 2 and river 4 give (1 * 64 + 2) * 64 + 4 = 4228.
size_t IndexOf(const Joins& p_joins)
{
    return (p_joins.road << kEdgeCount | p_joins.rail) << kEdgeCount | p_joins.river;
}

int Opposite(int p_side)
{
    return (p_side + kEdgeCount / 2) % kEdgeCount;
}

// Finds routes that the tile pieces can show: no hairpins, and bridges only where a river can be crossed squarely.
class Surveyor {
public:
    explicit Surveyor(Draft& o_draft) : _draft(o_draft) {}

    // A stop that is not a town of this map is passed over, and so is a leg that cannot be built.
    void LayShared(const Statement& p_route, Way p_way)
    {
        // A stop outside the map breaks the chain, so no way is laid across the gap. A stop on the
        // map that is no town leaves the chain whole: its neighbours are joined directly.
        std::optional<HexCell> last;
        for (const QString& stop : SplitList(p_route.text)) {
            const HexCell cell = CellAt(_draft.Locate(p_route, stop));
            if (!_draft.Contains(cell)) {
                last.reset();
            } else if (_draft.FindTown(stop)) {
                if (last)
                    Lay(*last, cell, p_way);
                last = cell;
            }
        }
    }

    void LayOwn(const Statement& p_route, Way p_way)
    {
        // The scenario's own routes may stop anywhere, not just at towns, but a leg that cannot be
        // built is an error.
        const std::vector<QPointF> stops = _draft.LocateAll(p_route, p_route.text);
        for (size_t leg = 1; leg < stops.size(); ++leg) {
            const HexCell from = CellAt(stops[leg - 1]);
            const HexCell to = CellAt(stops[leg]);
            if (!_draft.Contains(from) || !_draft.Contains(to) || !Lay(from, to, p_way))
                p_route.Fail(QString("leg %1 cannot be built").arg(leg));
        }
    }

    // Joins two towns when no third lies in the circle between them.
    void LayLanes(int p_longest)
    {
        std::vector<QPointF> centres;
        centres.reserve(_draft.towns.size());
        for (const Town& town : _draft.towns)
            centres.push_back(CentreOf(town.cell));

        for (size_t from = 0; from < centres.size(); ++from) {
            std::vector<size_t> near;
            for (size_t other = 0; other < centres.size(); ++other)
                if (other != from && Distance(centres[from], centres[other]) <= p_longest)
                    near.push_back(other);
            // Towns 10 rows apart are joined unless a third lies within 5.8 rows of their
            // midpoint. The circle is wide enough to hold both ends as well, so these have to be
            // left out of the test.
            for (const size_t to : near) {
                const auto liesBetween = [&](size_t p_third) {
                    constexpr double kWidenedRadius = 0.58;
                    return p_third != to && Distance((centres[from] + centres[to]) / 2, centres[p_third]) <
                                                kWidenedRadius * Distance(centres[from], centres[to]);
                };
                // The order of the indices takes each pair once and matches the order in which
                // _linked stores them.
                if (from < to && !_linked.contains({int(from), int(to)}) && std::ranges::none_of(near, liesBetween))
                    Lay(_draft.towns[from].cell, _draft.towns[to].cell, &Joins::road);
            }
        }
    }

private:
    // A hex reached by the search. Its effort covers the hexes left behind, not its own, because
    // the price of a hex depends on the side by which it is left. Steps refer to each other by
    // index, as the list moves when it grows.
    struct Step {
        HexCell cell;
        int heading; // the side by which the last hex was left; -1 at the start
        int effort;
        int previous;
    };

    // None when no piece shows the hex with these edges added.
    static std::optional<int> EffortOfCrossing(const Hex& p_hex, Edges p_edges, Way p_way)
    {
        // A town takes any edge, and a way that already runs here needs no new piece.
        if (p_hex.town >= 0 || (p_hex.joins.*p_way & p_edges) == p_edges)
            return kBuiltEffort;
        Joins joins = p_hex.joins;
        joins.*p_way |= p_edges;
        if (!InlandPiece(joins))
            return std::nullopt;
        // A road added to a rail over open country costs 10 + 6 = 16; if a river runs there too,
        // it costs 30 + 6 = 36.
        return (joins.river ? kBridgeEffort : p_hex.effort) + (joins.road && joins.rail ? kSharedHexEffort : 0);
    }

    // A best-first search by effort so far plus estimate. A hex counts as visited separately for
    // each side by which it was entered, since that side limits how the route may go on. It
    // changes the draft only on success.
    bool Lay(HexCell p_from, HexCell p_to, Way p_way)
    {
        const auto rowsLeft = [goal = CentreOf(p_to)](HexCell p_cell) { return Distance(CentreOf(p_cell), goal); };
        const int budget = int(kMostEffort * rowsLeft(p_from)) + kAllowance;
        std::vector<Step> steps{{p_from, -1, 0, -1}};
        std::priority_queue<std::pair<int, int>, std::vector<std::pair<int, int>>, std::greater<>> open;
        open.emplace(0, 0);
        // A new number makes the marks of earlier searches stale, which spares clearing the grid.
        ++_search;

        while (!open.empty() && open.top().first <= budget) {
            const int index = open.top().second;
            // A copy, because adding steps below can move the list.
            const Step step = steps[index];
            open.pop();
            if (step.cell == p_to) {
                Build(steps, index, p_way);
                return true;
            }
            const bool isStart = step.heading < 0;
            // The same hex and side can be queued several times before it is taken; later copies
            // are dropped here.
            if (!isStart && std::exchange(_visits(step.cell.x, step.cell.y)[step.heading], _search) == _search)
                continue;

            // Straight on or one side to the left or right. From the start, where the heading is
            // -1, turns from -1 to 4 give the sides 4, 5, 0, 1, 2 and 3.
            for (int turn = -1; turn <= (isStart ? kEdgeCount - 2 : 1); ++turn) {
                const int side = (step.heading + turn + kEdgeCount) % kEdgeCount;
                const HexCell next = Across(step.cell, side);
                if (!_draft.Contains(next) || _draft.At(next).isWater || _visits(next.x, next.y)[side] == _search)
                    continue;
                const Edges edges = EdgeAt(side) | (isStart ? 0 : EdgeAt(Opposite(step.heading)));
                if (const auto effort = EffortOfCrossing(_draft.At(step.cell), edges, p_way)) {
                    steps.push_back({next, side, step.effort + *effort + (turn && !isStart ? kBendEffort : 0), index});
                    open.emplace(steps.back().effort + int(kHopedEffort * rowsLeft(next)), int(steps.size()) - 1);
                }
            }
        }
        return false;
    }

    // Walks back from the goal and marks both sides of each border crossed. Towns passed on the
    // way are linked in turn: a way from A through B to C links C with B and B with A, but not A
    // with C, and LayLanes relies on that.
    void Build(const std::vector<Step>& p_steps, int p_last, Way p_way)
    {
        int lastTown = _draft.At(p_steps[p_last].cell).town;
        for (const Step* step = &p_steps[p_last]; step->previous >= 0; step = &p_steps[step->previous]) {
            Hex& before = _draft.At(p_steps[step->previous].cell);
            _draft.At(step->cell).joins.*p_way |= EdgeAt(Opposite(step->heading));
            before.joins.*p_way |= EdgeAt(step->heading);
            if (before.town >= 0) {
                _linked.insert(std::minmax(lastTown, before.town));
                lastTown = before.town;
            }
        }
    }

    // Must stay ahead of _visits, which takes its size from the draft.
    Draft& _draft;
    std::set<std::pair<int, int>> _linked; // towns that a way joins directly
    // For each way into a hex, the last search that took it.
    Grid<std::array<int, kEdgeCount>> _visits{_draft.hexes.SizeX(), _draft.hexes.SizeY()};
    int _search = 0;
};

} // namespace

const Piece* InlandPiece(const Joins& p_joins)
{
    // Built on the first call. The family test keeps out pieces of other families that have the
    // same edges, and combinations without a piece stay null.
    static const std::vector<const Piece*> pieces = [] {
        std::vector<const Piece*> index(IndexOf({kAllEdges, kAllEdges, kAllEdges}) + 1);
        for (const Piece& piece : All())
            if (piece.family == InlandFamily(piece.joins))
                index[IndexOf(piece.joins)] = &piece;
        return index;
    }();
    return pieces[IndexOf(p_joins)];
}

void LayWays(Draft& o_draft)
{
    Surveyor surveyor(o_draft);
    // Rails come first, so it is the roads that pay for sharing a hex. The scenario's own routes
    // precede those of the atlas, which can then follow them cheaply.
    for (const auto& [keyword, way] : {std::pair{"rail", &Joins::rail}, {"road", &Joins::road}}) {
        for (const Statement& route : o_draft.source.All(keyword))
            surveyor.LayOwn(route, way);
        for (const Statement& route : o_draft.atlas.ways.All(keyword))
            surveyor.LayShared(route, way);
    }
    // With "lanes 0" no two towns are near enough, and none are laid.
    surveyor.LayLanes(o_draft.source.Int("lanes", kUsualLaneLength));
}
