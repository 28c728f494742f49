#include "ai/tactics/nearest_points.h"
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

} // namespace
