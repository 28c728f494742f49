/*
 * Works out where territories end and how far they stretch. TileBeyond gives the neighbour on a
 * numbered side; ForeignSides turns these into bits, FindBorder looks for one unbroken run among
 * the bits, and Flood gathers connected hexes of one owner.
 */
#include "battlefield/scenery/territory.h"

#include "model/hex_grid.h"
#include "model/map.h"

namespace {
constexpr int kSides = 6;
constexpr unsigned kAllSides = (1 << kSides) - 1;
// The position in this list is both the side number and the bit in ForeignSides, so the order must
// not change.
constexpr HexDirection kClockwise[kSides] = {HexDirection::North, HexDirection::NorthEast, HexDirection::SouthEast,
                                             HexDirection::South, HexDirection::SouthWest, HexDirection::NorthWest};

bool IsForeign(const Tile& p_tile, const Tile* p_other)
{
    // Unowned land on either side makes no border.
    return p_tile.terrainOwner && p_other && p_other->terrainOwner && p_other->terrainOwner != p_tile.terrainOwner;
}

PoliticalArea Flood(const Map& p_map, const Tile& p_start, Grid<uint8_t>& o_isTaken)
{
    std::vector<const Tile*> area{&p_start};
    o_isTaken(p_start.PosX, p_start.PosY) = true;
    double sumX = 0;
    double sumY = 0;
    // The list is queue and result in one. It is walked by index because push_back may move its
    // contents.
    for (size_t head = 0; head < area.size(); ++head) {
        const Tile& tile = *area[head];
        const Vec2 centre = HexCentre({tile.PosX, tile.PosY});
        sumX += centre.x;
        sumY += centre.y;
        for (int side = 0; side < kSides; ++side) {
            const Tile* next = TileBeyond(p_map, tile, side);
            // The mark is set last, after the owner has matched, so hexes of others stay free for
            // their own area. Marking on entry keeps a hex from being queued twice.
            if (next && next->terrainOwner == p_start.terrainOwner &&
                !std::exchange(o_isTaken(next->PosX, next->PosY), true))
                area.push_back(next);
        }
    }
    const int count = int(area.size());
    return {p_start.terrainOwner, count, {float(sumX / count), float(sumY / count)}};
}
} // namespace

Tile* TileBeyond(const Map& p_map, const Tile& p_tile, int p_side)
{
    const HexCell cell = HexStep({p_tile.PosX, p_tile.PosY}, kClockwise[p_side]);
    return p_map.FindTile(cell.x, cell.y);
}

unsigned ForeignSides(const Map& p_map, const Tile& p_tile)
{
    unsigned sides = 0;
    for (int side = 0; side < kSides; ++side)
        sides |= unsigned(IsForeign(p_tile, TileBeyond(p_map, p_tile, side))) << side;
    return sides;
}

std::optional<BorderRun> FindBorder(const Map& p_map, const Tile& p_tile)
{
    const auto isForeign = [&p_tile](const Tile* p_other) { return IsForeign(p_tile, p_other); };
    const int foreigners = int(std::ranges::count_if(p_tile.neighbours, isForeign));
    if (foreigners == 0)
        return std::nullopt;

    const unsigned sides = ForeignSides(p_map, p_tile);
    // The run is turned round the hex until it fits. With foreigners to the north-west and north,
    // sides is 32 + 1 = 33 and run is 3. At first = 5, 3 << 5 gives 96 and 3 >> 1 gives 1; cut to
    // six bits that is 33, so the border starts at side 5 and has 2 sides.
    const unsigned run = (1u << foreigners) - 1;
    for (int first = 0; first < kSides; ++first)
        if (((run << first | run >> (kSides - first)) & kAllSides) == sides)
            return BorderRun{first, foreigners};
    return std::nullopt;
}

std::vector<PoliticalArea> FindPoliticalAreas(const Map& p_map)
{
    std::vector<PoliticalArea> areas;
    Grid<uint8_t> isTaken(p_map.SizeX, p_map.SizeY);
    for (const std::shared_ptr<Tile>& tile : p_map.TilesTable) {
        if (!tile->terrainOwner || isTaken(tile->PosX, tile->PosY))
            continue;
        // A single hex is dropped but stays marked as taken.
        if (const PoliticalArea area = Flood(p_map, *tile, isTaken); area.tilesAmount > 1)
            areas.push_back(area);
    }
    return areas;
}
