#include "ai/goals/goal_search.h"
#include "battlefield/nearest_points.h"
#include "battlefield/tile_go.h"
#include "support/battle_test.h"

#include <limits>

namespace {

class NearestPointsTest : public BattleTest {
protected:
    static constexpr int kColumns = 90;
    static constexpr int kRows = 60;

    NearestPointsTest()
    {
        NewMap(kColumns, kRows);
        OpenBattle();
    }

    // The answers of measuring to every hex in order, which the filed hexes must give.
    static float MeasuredNearest(const std::vector<TileGO*>& p_hexes, Vec2 p_from)
    {
        float nearest = std::numeric_limits<float>::max();
        for (const TileGO* hex : p_hexes)
            nearest = std::min(nearest, Distance(p_from, hex->position));
        return nearest;
    }

    static const TileGO* MeasuredFirst(const std::vector<TileGO*>& p_hexes, Vec2 p_from, float p_radius)
    {
        for (const TileGO* hex : p_hexes) {
            if (Distance(p_from, hex->position) < p_radius)
                return hex;
        }
        return nullptr;
    }
};

// Scattered points, clusters far from most hexes, a single one and none: from every hex of the board, and from
// places off it, the same answers as measuring to each.
TEST_F(NearestPointsTest, AnswersAsMeasuringToEveryPoint)
{
    const auto every = [](int p_step, int p_offset) {
        std::vector<TileGO*> hexes;
        for (int i = p_offset; i < kColumns * kRows; i += p_step)
            hexes.push_back(&Hex(i % kColumns, i / kColumns));
        return hexes;
    };
    const std::vector<std::vector<TileGO*>> sets = {
        every(37, 5), every(613, 100), {&Hex(88, 58), &Hex(87, 59), &Hex(0, 0)}, {&Hex(45, 30)}, {}};

    for (const std::vector<TileGO*>& points : sets) {
        const NearestPoints filed(points, [](const TileGO&) { return true; });
        std::vector<Vec2> places = {{-500, -500}, {2000, 40}, {200, 9000}};
        for (int x = 0; x < kColumns; ++x)
            for (int y = 0; y < kRows; ++y)
                places.push_back(Hex(x, y).position);
        for (const Vec2 place : places) {
            ASSERT_EQ(filed.Nearest(place), MeasuredNearest(points, place)) << place.x << ", " << place.y;
            ASSERT_EQ(filed.FirstNearerThan(place, 6), MeasuredFirst(points, place, 6)) << place.x << ", " << place.y;
        }
    }
}

// The first in order wins among those beside, whichever is nearest; those that fail the test are not filed.
TEST_F(NearestPointsTest, TakesTheFirstBesideAndOnlyThoseThatPass)
{
    const std::vector<TileGO*> points = {&Hex(41, 30), &Hex(40, 30), &Hex(20, 10)};
    const NearestPoints all(points, [](const TileGO&) { return true; });
    EXPECT_EQ(all.FirstNearerThan(Hex(40, 30).position, 6), &Hex(41, 30));

    const NearestPoints west(points, [](const TileGO& p_hex) { return p_hex.tile->PosX < 41; });
    EXPECT_EQ(west.FirstNearerThan(Hex(42, 30).position, 6), nullptr);
    EXPECT_EQ(west.Nearest(Hex(42, 30).position), Distance(Hex(42, 30), Hex(40, 30)));
}

// Nearest first; of those equally near the primary objectives first, and otherwise in their order; only those that may
// be aimed at. Ranked a few at a time and then all, or past the last, they come as sorting them all would give them.
TEST_F(NearestPointsTest, AimPointsRankAsSortingThemAll)
{
    OrderedSet<TileGO*> points;
    for (int i = 11; i < kColumns * kRows; i += 29) {
        TileGO& hex = Hex(i % kColumns, i / kColumns);
        hex.tile->PrimaryObjective = i % 3 == 0;
        points.insert(&hex);
    }
    // As near to the hex between them as each other, and the later of each pair a primary objective.
    for (const auto& [x, y, isPrimary] : {std::tuple{29, 20, false}, {33, 20, true}, {30, 20, false}, {32, 20, true}}) {
        Hex(x, y).tile->PrimaryObjective = isPrimary;
        points.insert(&Hex(x, y));
    }
    const NearestPoints filed(points, [](const TileGO&) { return true; });
    const AimPoints::Test mayAimAt = [](const Tile& p_tile) { return p_tile.PosX % 7 != 0; };

    for (const TileGO* from : {&Hex(31, 20), &Hex(0, 0), &Hex(89, 59), &Hex(45, 3)}) {
        std::vector<Tile*> expected;
        for (TileGO* hex : points) {
            if (mayAimAt(*hex->tile))
                expected.push_back(hex->tile);
        }
        std::ranges::stable_sort(expected, {}, [from](const Tile* p_tile) {
            return std::pair(Distance(from->position, p_tile->tileGO->position), !p_tile->PrimaryObjective);
        });

        const AimPoints fewFirst(points, filed, *from, mayAimAt);
        std::vector<Tile*> few;
        for (size_t rank = 0; rank < 5; ++rank)
            few.push_back(fewFirst.Ranked(rank));
        EXPECT_EQ(few, std::vector(expected.begin(), expected.begin() + 5)) << from->tile->PosX;
        EXPECT_EQ(fewFirst.Sorted(), expected) << from->tile->PosX;

        const AimPoints allAtOnce(points, filed, *from, mayAimAt);
        EXPECT_EQ(allAtOnce.Ranked(expected.size()), nullptr);
        EXPECT_EQ(allAtOnce.Sorted(), expected) << from->tile->PosX;
    }
    EXPECT_EQ(AimPoints(points, filed, Hex(31, 20), mayAimAt).Ranked(0), Hex(32, 20).tile);
}

} // namespace
