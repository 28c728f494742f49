#include "editor/editor_fixture.h"
#include "engine/random.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/tile_kinds.h"

namespace {

class TerrainTools : public EditorFixture {};

TEST_F(TerrainTools, SeasonsSwitchByTheLastColumnAndKeepDesertAndFixedTiles)
{
    Map& map = CurrentMap();
    Tile& desert = map.TileAt(2, 2);
    desert.Season = Seasons::kDesert;
    Tile& fixed = map.TileAt(3, 3);
    fixed.SeasonNeverChanges = true;
    Tile& freezing = map.TileAt(4, 4);
    freezing.CanFreezeInWinter = true;
    map.TileAt(0, 0).Season = Seasons::kWinter; // an earlier column does not decide
    Editor().ChangeSeasonOfAllTilesOnTheMap();
    EXPECT_EQ(map.TileAt(0, 0).Season, Seasons::kWinter);
    EXPECT_EQ(map.TileAt(9, 7).Season, Seasons::kWinter);
    EXPECT_TRUE(freezing.isFrozen);
    EXPECT_EQ(desert.Season, Seasons::kDesert);
    EXPECT_EQ(fixed.Season, Seasons::kSummer);
    Editor().ChangeSeasonOfAllTilesOnTheMap();
    EXPECT_EQ(map.TileAt(9, 7).Season, Seasons::kSummer);
    EXPECT_FALSE(freezing.isFrozen);
}

TEST_F(TerrainTools, ScatteredWoodsAndHillsGoBackToPlainExceptInTheDesert)
{
    Map& map = CurrentMap();
    for (int y = 0; y < map.SizeY; ++y)
        map.TileAt(0, y).Season = Seasons::kDesert;
    Random::Seed(3);
    Editor().RandomizeTerrain();
    int changed = 0;
    for (int x = 0; x < map.SizeX; ++x) {
        for (int y = 0; y < map.SizeY; ++y) {
            const Tile& tile = map.TileAt(x, y);
            changed += tile.Name != TileType::kPlain;
            if (x == 0) {
                EXPECT_TRUE(tile.Name == TileType::kPlain || tile.Name == TileType::kHill ||
                            tile.Name == TileType::kThinForest)
                    << qPrintable(tile.Name);
            }
        }
    }
    EXPECT_GT(changed, 10);
    EXPECT_LT(changed, 60);

    map.TileAt(0, 0).Name = TileType::kThickForest;
    Editor().ResetTerrain();
    EXPECT_EQ(map.TileAt(0, 0).Name, TileType::kThickForest) << "the desert stays";
    for (int x = 1; x < map.SizeX; ++x) {
        for (int y = 0; y < map.SizeY; ++y) {
            EXPECT_EQ(map.TileAt(x, y).Name, TileType::kPlain);
            EXPECT_EQ(map.TileAt(x, y).MPCost, 2);
        }
    }

    const int toasts = CountToasts();
    map.TileAt(5, 5).Type = TileType::kCity;
    map.TileAt(6, 5).Type = TileType::kHarbour;
    Editor().CountCitiesOnTheMap();
    ASSERT_EQ(CountToasts(), toasts + 1);
    EXPECT_EQ(LastToast(), "Cities on the map: 2");
}

} // namespace
