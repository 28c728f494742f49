#pragma once

// Which terrain piece joins which hex edges. The painter reads this as well as the game, so it stands on the standard
// library alone.

#include <algorithm>
#include <array>
#include <bit>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace TilePieces {

// A set of hex edges: bit 0 is north, and the rest follow clockwise.
using Edges = unsigned;

inline constexpr int kEdgeCount = 6;
inline constexpr Edges N = 1, NE = 2, SE = 4, S = 8, SW = 16, NW = 32;
inline constexpr Edges kAllEdges = 63;
// In the order of the grid's HexDirection.
inline constexpr Edges kEdgeByDirection[] = {N, S, NW, NE, SW, SE};

constexpr Edges EdgeAt(int p_side)
{
    return 1u << ((p_side % kEdgeCount + kEdgeCount) % kEdgeCount);
}

enum class Family {
    Coast,
    Harbour,
    SmallHarbour,
    Beach,
    Road,
    Railroad,
    RoadAndRail,
    River,
    RoadBridge,
    RailBridge,
    RoadAndRailBridge,
    SeaBridge,
};

// The edges by which each thing leaves a hex.
struct Joins {
    Edges road = 0;
    Edges rail = 0;
    Edges river = 0;
    Edges sea = 0;

    bool operator==(const Joins&) const = default;
};

struct Piece {
    Family family;
    std::string name;
    Joins joins;
};

namespace Detail {

// clang-format off
// Stored maps know these pieces by number: the first entry is piece 1.
inline constexpr std::array kRoads{
    N|S, NW|NE, SW|SE, SW|NE, NW|SE, N|S|SE, N|S|NE, N|S|NW, N|S|SW, S|NW, N|SW, N|SE, S|NE,
    N|SW|SE, S|NW|NE, SW|SE|NE, N|SW|NE, NW|NE|SE, S|NW|SE, S|SW|NE, NW|SW|NE, N|NW|SE, NW|SW|SE};
inline constexpr std::array kRailroads{N|S, SW|NE, NW|SE, NW|NE, SW|SE, N|SE, S|NE, S|NW, N|SW};
inline constexpr std::array kRivers{N|S, SW|NE, NW|SE, NW|NE, SW|SE, N|SW, N|SE, S|NE, S|NW};
inline constexpr std::array kSeaSides{N, NE, SE, S, SW, NW};
inline constexpr std::array kCoastLand{
    /*  1 */ S, SE, NE, N, NW, SW,
    /*  7 */ SE|S, NE|SE, N|NE, N|NW, SW|NW, S|SW,
    /* 13 */ SE|S|SW, NE|SE|S, N|NE|SE, N|NE|NW, N|SW|NW, S|SW|NW,
    /* 19 */ NE|SE|S|SW, N|NE|SE|S, N|NE|SE|NW, N|NE|SW|NW, N|S|SW|NW, SE|S|SW|NW,
    /* 25 */ kAllEdges^N, kAllEdges^NW, kAllEdges^SW, kAllEdges^S, kAllEdges^SE, kAllEdges^NE, kAllEdges,
    /* 32 */ NE|S|NW, N|SE|SW, N|NE|S, N|SE|NW, NE|SW|NW, N|S|SW, SE|S|NW,
    /* 39 */ NE|SE|SW, N|S|NW, SE|SW|NW, NE|S|SW, N|SE|S, NE|SE|NW, N|NE|SW,
    /* 46 */ N|NE|S|NW, N|SE|SW|NW, NE|S|SW|NW, N|SE|S|SW, NE|SE|S|NW, N|NE|SE|SW, N|SE|S|NW, N|NE|S|SW,
    /* 54 */ NE|S, N|SE, N|SW, S|NW, SE|SW, N|S, NE|NW, SE|NW, NE|SW, NE|SE|SW|NW};
// clang-format on

// Straights and gentle bends: the courses that can be bridged or shared.
inline constexpr auto& kThroughCourses = kRivers;
inline constexpr std::array kStraights{N | S, SW | NE, NW | SE};
inline constexpr int kMostRailEdges = 4;
inline constexpr int kMostRiverEdges = 3;
inline constexpr int kWidestSeaFront = 4;

inline std::string Spell(Edges p_edges)
{
    constexpr std::array kNames{"N", "NE", "SE", "S", "SW", "NW"};
    std::string text;
    for (int side = 0; side < kEdgeCount; ++side)
        if (p_edges & EdgeAt(side))
            text.append(text.empty() ? "" : "-").append(kNames[side]);
    return text;
}

// "Road4" where the piece has a number, else "Road N-NE".
inline std::string NameOf(const std::string& p_stem, std::span<const Edges> p_numbered, Edges p_edges)
{
    const auto found = std::find(p_numbered.begin(), p_numbered.end(), p_edges);
    return p_stem + (found == p_numbered.end() ? " " + Spell(p_edges) : std::to_string(found - p_numbered.begin() + 1));
}

// A way crosses a river when exactly one of its two ends lies between the river's.
constexpr bool Crosses(Edges p_way, Edges p_river)
{
    const Edges between = std::bit_floor(p_river) - EdgeAt(std::countr_zero(p_river));
    return !(p_way & p_river) && std::popcount(p_way & between) == 1;
}

inline void AddShores(std::vector<Piece>& o_pieces)
{
    for (const Edges land : kCoastLand)
        o_pieces.push_back(
            {Family::Coast, land == kAllEdges ? "Lake" : NameOf("Coast", kCoastLand, land), {.sea = kAllEdges ^ land}});

    for (int side = 0; side < kEdgeCount; ++side) {
        Edges sea = 0;
        for (int width = 0; width < kWidestSeaFront; ++width) {
            sea |= EdgeAt(side + width);
            o_pieces.push_back({Family::Harbour, NameOf("Harbour", kSeaSides, sea), {.sea = sea}});
            o_pieces.push_back({Family::SmallHarbour, NameOf("SmallHarbour", kSeaSides, sea), {.sea = sea}});
            o_pieces.push_back({Family::Beach, NameOf("Beach", kSeaSides, sea), {.sea = sea}});
        }
    }
}

inline void AddWays(std::vector<Piece>& o_pieces)
{
    for (Edges edges = 1; edges <= kAllEdges; ++edges) {
        o_pieces.push_back({Family::Road, NameOf("Road", kRoads, edges), {.road = edges}});
        if (std::popcount(edges) <= kMostRailEdges)
            o_pieces.push_back({Family::Railroad, NameOf("Railroad", kRailroads, edges), {.rail = edges}});
        if (std::popcount(edges) <= kMostRiverEdges)
            o_pieces.push_back({Family::River, NameOf("River", kRivers, edges), {.river = edges}});
    }
    for (const Edges rail : kThroughCourses)
        for (const Edges road : kThroughCourses)
            o_pieces.push_back({Family::RoadAndRail,
                                "Rail " + Spell(rail) + " with road " + Spell(road),
                                {.road = road, .rail = rail}});
}

inline void AddBridges(std::vector<Piece>& o_pieces)
{
    for (const Edges river : kThroughCourses)
        for (Edges way = 1; way <= kAllEdges; ++way) {
            if (std::popcount(way) != 2 || !Crosses(way, river))
                continue;
            const std::string where = Spell(way) + " over " + Spell(river);
            o_pieces.push_back({Family::RoadBridge, "Bridge " + where, {.road = way, .river = river}});
            o_pieces.push_back({Family::RailBridge, "Rail bridge " + where, {.rail = way, .river = river}});
            o_pieces.push_back({Family::RoadAndRailBridge, "Twin bridge " + where, {way, way, river}});
        }
    for (const Edges way : kStraights)
        o_pieces.push_back({Family::SeaBridge, "Sea bridge " + Spell(way), {way, way, 0, kAllEdges ^ way}});
}

} // namespace Detail

inline const std::vector<Piece>& All()
{
    static const std::vector<Piece> pieces = [] {
        std::vector<Piece> all;
        Detail::AddShores(all);
        Detail::AddWays(all);
        Detail::AddBridges(all);
        return all;
    }();
    return pieces;
}

// Null for a tile that joins nothing in particular, such as "Plain", "Sea" or the bare "Road".
inline const Piece* Named(std::string_view p_name)
{
    for (const Piece& piece : All())
        if (piece.name == p_name)
            return &piece;
    return nullptr;
}

// Null when the family has no piece with exactly these joins.
inline const Piece* Joining(Family p_family, const Joins& p_joins)
{
    for (const Piece& piece : All())
        if (piece.family == p_family && piece.joins == p_joins)
            return &piece;
    return nullptr;
}

// The family's piece that is wrong at the fewest edges. A broken river is worst, then a broken railway.
inline const Piece& Nearest(Family p_family, const Joins& p_joins)
{
    const auto misfit = [&](const Piece& p_piece) {
        const Joins& has = p_piece.joins;
        return 4 * std::popcount(has.river ^ p_joins.river) + 2 * std::popcount(has.rail ^ p_joins.rail) +
               std::popcount(has.road ^ p_joins.road) + std::popcount(has.sea ^ p_joins.sea);
    };
    const Piece* best = nullptr;
    for (const Piece& piece : All())
        if (piece.family == p_family && (!best || misfit(piece) < misfit(*best)))
            best = &piece;
    return *best;
}

// The family for an inland hex that has at least one road, railway or river.
constexpr Family InlandFamily(const Joins& p_joins)
{
    if (p_joins.road && p_joins.rail)
        return p_joins.river ? Family::RoadAndRailBridge : Family::RoadAndRail;
    if (p_joins.road)
        return p_joins.river ? Family::RoadBridge : Family::Road;
    if (p_joins.rail)
        return p_joins.river ? Family::RailBridge : Family::Railroad;
    return Family::River;
}

} // namespace TilePieces
