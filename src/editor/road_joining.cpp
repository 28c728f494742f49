/*
 * Decides which road, railroad or river piece continues a way when it is drawn from one hex to
 * another. DragDirectionBetween turns two cells into one of six directions, WayKindOf picks the
 * table from a piece's name, and JoinedPiece looks up the replacement by piece and direction.
 * CityJoint does the same with a separate table for roads ending beside a town. An empty result
 * means that there is no such join, and the caller decides what to leave alone.
 */
#include "editor/road_joining.h"

#include <array>

namespace {

using Row = std::array<const char*, 6>;

// Look indexes next with the numeric value of DragDirection, so the columns must stay in the order
// of that enum.
struct JoinRow {
    const char* piece;
    Row next; // N, NE, SE, S, SW, NW; null where the two cannot join
};

// clang-format off
constexpr JoinRow kRoads[] = {
    {"Road1",  {"Road1",  "Road13", "Road12", "Road1",  "Road11", "Road10"}},
    {"Road2",  {nullptr,  "Road4",  "Road3",  nullptr,  "Road3",  "Road5"}},
    {"Road3",  {nullptr,  "Road2",  "Road5",  nullptr,  "Road4",  "Road2"}},
    {"Road4",  {"Road11", "Road4",  "Road3",  "Road13", "Road4",  "Road2"}},
    {"Road5",  {"Road12", "Road2",  "Road5",  "Road10", "Road3",  "Road5"}},
    {"Road10", {nullptr,  nullptr,  "Road12", "Road1",  "Road11", "Road5"}},
    {"Road11", {"Road1",  "Road13", nullptr,  "Road13", "Road4",  "Road10"}},
    {"Road12", {"Road1",  "Road13", "Road5",  "Road10", nullptr,  "Road10"}},
    {"Road13", {"Road11", "Road4",  "Road12", "Road1",  "Road11", nullptr}},
};

// The straight pieces are those that lead to themselves: Railroad1 for N and S, Railroad2 for NE
// and SW, Railroad3 for SE and NW. For roads these are Road1, Road4 and Road5, so rows cannot be
// carried over by number.
constexpr JoinRow kRailroads[] = {
    {"Railroad1", {"Railroad1", "Railroad7", "Railroad6", "Railroad1", "Railroad9", "Railroad8"}},
    {"Railroad2", {"Railroad9", "Railroad2", "Railroad5", "Railroad7", "Railroad2", "Railroad4"}},
    {"Railroad3", {"Railroad6", "Railroad4", "Railroad3", "Railroad8", "Railroad5", "Railroad3"}},
    {"Railroad4", {nullptr,     "Railroad2", "Railroad5", nullptr,     "Railroad5", "Railroad3"}},
    {"Railroad5", {nullptr,     "Railroad4", "Railroad3", nullptr,     "Railroad2", "Railroad4"}},
    {"Railroad6", {"Railroad1", "Railroad7", "Railroad3", "Railroad8", nullptr,     "Railroad8"}},
    {"Railroad7", {"Railroad9", "Railroad2", "Railroad6", "Railroad1", "Railroad9", nullptr}},
    {"Railroad8", {nullptr,     nullptr,     "Railroad6", "Railroad1", "Railroad9", "Railroad3"}},
    {"Railroad9", {"Railroad1", "Railroad7", nullptr,     "Railroad7", "Railroad2", "Railroad8"}},
};

// The joins follow the railroad pattern with the bends renumbered: 6, 7, 8 and 9 there are 7, 8, 9
// and 6 here. Railroad1 going NE gives Railroad7, River1 gives River8.
constexpr JoinRow kRivers[] = {
    {"River1", {"River1", "River8", "River7", "River1", "River6", "River9"}},
    {"River2", {"River6", "River2", "River5", "River8", "River2", "River4"}},
    {"River3", {"River7", "River4", "River3", "River9", "River5", "River3"}},
    {"River4", {nullptr,  "River2", "River5", nullptr,  "River5", "River3"}},
    {"River5", {nullptr,  "River4", "River3", nullptr,  "River2", "River4"}},
    {"River6", {"River1", "River8", nullptr,  "River8", "River2", "River9"}},
    {"River7", {"River1", "River8", "River3", "River9", nullptr,  "River9"}},
    {"River8", {"River6", "River2", "River7", "River1", "River6", nullptr}},
    {"River9", {nullptr,  nullptr,  "River7", "River1", "River6", "River3"}},
};

// A road that ends beside a town turns towards it.
constexpr JoinRow kCityJoints[] = {
    {"Road1",  {"Road1",  "Road13", "Road12", "Road1",  "Road11", "Road10"}},
    {"Road2",  {"Road12", "Road4",  "Road3",  nullptr,  "Road3",  "Road5"}},
    {"Road3",  {nullptr,  "Road2",  "Road5",  "Road10", "Road4",  "Road2"}},
    {"Road4",  {"Road11", "Road4",  "Road3",  "Road13", "Road4",  "Road2"}},
    {"Road5",  {"Road12", "Road2",  "Road5",  "Road10", "Road3",  "Road5"}},
    {"Road10", {nullptr,  nullptr,  nullptr,  nullptr,  "Road3",  "Road5"}},
    {"Road11", {nullptr,  nullptr,  nullptr,  nullptr,  "Road4",  "Road2"}},
    {"Road12", {nullptr,  "Road2",  "Road5",  nullptr,  nullptr,  nullptr}},
    {"Road13", {nullptr,  "Road4",  "Road3",  nullptr,  nullptr,  nullptr}},
};
// clang-format on

template <size_t N>
std::optional<QString> Look(const JoinRow (&p_table)[N], const QString& p_piece, DragDirection p_direction)
{
    for (const JoinRow& row : p_table) {
        // The whole name has to match, so a piece without a row ends in the same empty result as a
        // null entry.
        if (p_piece == QLatin1StringView(row.piece)) {
            const char* next = row.next[size_t(p_direction)];
            return next ? std::optional<QString>(next) : std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<DragDirection> DragDirectionBetween(HexCell p_from, HexCell p_to)
{
    const Vec2 from = HexCentre(p_from);
    const Vec2 to = HexCentre(p_to);
    // Equal heights fit none of the six directions. This also covers a cell compared with itself,
    // which is how a road's own hex drops out of the search for towns.
    if (from.y == to.y)
        return std::nullopt;
    const bool isHigher = to.y > from.y;
    // Only the signs of the differences count, not the distance, so a drag that skips hexes still
    // gets a direction. Larger y is north.
    if (p_from.x == p_to.x)
        return isHigher ? DragDirection::N : DragDirection::S;
    if (to.x > from.x)
        return isHigher ? DragDirection::NE : DragDirection::SE;
    return isHigher ? DragDirection::NW : DragDirection::SW;
}

std::optional<WayKind> WayKindOf(const QString& p_pieceName)
{
    // The search is case-sensitive: "Railroad1" has a small r in "road" and so passes on to the
    // next test.
    if (p_pieceName.contains(QLatin1StringView("Road")))
        return WayKind::Road;
    if (p_pieceName.contains(QLatin1StringView("Railroad")))
        return WayKind::Railroad;
    if (p_pieceName.contains(QLatin1StringView("River")))
        return WayKind::River;
    return std::nullopt;
}

std::optional<QString> JoinedPiece(WayKind p_kind, const QString& p_piece, DragDirection p_direction)
{
    switch (p_kind) {
    case WayKind::Road: return Look(kRoads, p_piece, p_direction);
    case WayKind::Railroad: return Look(kRailroads, p_piece, p_direction);
    case WayKind::River: return Look(kRivers, p_piece, p_direction);
    }
    return std::nullopt;
}

// Differs from the road table in both directions: Road2 going N gives Road12 here but nothing
// there, while Road10 going SE gives nothing here but Road12 there.
std::optional<QString> CityJoint(const QString& p_lastPiece, DragDirection p_direction)
{
    return Look(kCityJoints, p_lastPiece, p_direction);
}
