/*
 * Runs the editor's map-wide terrain tools on the fixture's current map: the season switch, random
 * terrain and its reset, the city count and road generation. The tests share one pattern: write
 * tile fields directly, call the tool through Editor(), then read the same tiles back. Road tests
 * that run the generator again on one map first put Name, Type and the road flags back, because
 * the generator starts from what the tiles already hold. For a wrapping map, CircularMap has to be
 * set before the neighbours are worked out, since roads follow those neighbours.
 */
#include "editor/editor_fixture.h"
#include "engine/random.h"
#include "model/hex_grid.h"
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
    // The test never writes this tile's season, so the summer expected of it below is the one it
    // started with.
    fixed.SeasonNeverChanges = true;
    Tile& freezing = map.TileAt(4, 4);
    freezing.CanFreezeInWinter = true;
    map.TileAt(0, 0).Season = Seasons::kWinter; // an earlier column does not decide
    // The last column is still in summer, so the map turns to winter. Had the winter tile at (0,
    // 0) decided, the switch would have gone to summer and the check of (9, 7) would fail.
    Editor().ChangeSeasonOfAllTilesOnTheMap();
    EXPECT_EQ(map.TileAt(0, 0).Season, Seasons::kWinter);
    EXPECT_EQ(map.TileAt(9, 7).Season, Seasons::kWinter);
    EXPECT_TRUE(freezing.isFrozen);
    EXPECT_EQ(desert.Season, Seasons::kDesert);
    EXPECT_EQ(fixed.Season, Seasons::kSummer);
    // Now the last column is in winter, so the same call goes the other way and also has to thaw
    // the tile it froze.
    Editor().ChangeSeasonOfAllTilesOnTheMap();
    EXPECT_EQ(map.TileAt(9, 7).Season, Seasons::kSummer);
    EXPECT_FALSE(freezing.isFrozen);
}

TEST_F(TerrainTools, ScatteredWoodsAndHillsGoBackToPlainExceptInTheDesert)
{
    Map& map = CurrentMap();
    for (int y = 0; y < map.SizeY; ++y)
        map.TileAt(0, y).Season = Seasons::kDesert;
    // A fixed seed makes the scatter repeatable; the wide bounds on the count below leave room for
    // a different draw order.
    Random::Seed(3);
    Editor().RandomizeTerrain();
    int changed = 0;
    for (int x = 0; x < map.SizeX; ++x) {
        for (int y = 0; y < map.SizeY; ++y) {
            const Tile& tile = map.TileAt(x, y);
            // The comparison adds 1 for a tile that is no longer plain and 0 otherwise.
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

    // Thick forest is not among the names accepted in the desert above, so it cannot be a leftover
    // of the scatter. Finding it after the reset proves that the tile was passed over.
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
    // Asserted first, so that LastToast() cannot be an older message. The harbour counts as a
    // city, which makes two.
    ASSERT_EQ(CountToasts(), toasts + 1);
    EXPECT_EQ(LastToast(), "Cities on the map: 2");
}

struct Site {
    int x, y;
    QLatin1StringView type;
    bool isVictoryPoint;
};

// One layout of sites on an otherwise plain map, with the tile names expected once the roads are
// made.
struct RoadCase {
    const char* what;
    std::vector<Site> sites;
    // Tiles and the names they end with.
    std::vector<std::tuple<int, int, QString>> names;
};

TEST_F(TerrainTools, RoadsJoinCitiesByTheCheapestWayAndLeaveTheirGroundAlone)
{
    const RoadCase kCases[] = {
        {"two victory cities in a column",
         {{2, 1, TileType::kCity, true}, {2, 5, TileType::kCity, true}},
         {{2, 2, "Road1"}, {2, 3, "Road1"}, {2, 4, "Road1"}, {2, 1, "City"}, {2, 5, "City"}}},
        {"a city that is no victory point is reached and stays a city",
         {{2, 1, TileType::kCity, true}, {2, 4, TileType::kCity, false}},
         {{2, 2, "Road1"}, {2, 3, "Road1"}, {2, 4, "City"}}},
        {"a factory on the way stays a factory",
         {{2, 1, TileType::kCity, true}, {2, 3, TileType::kFactory, false}, {2, 5, TileType::kHarbour, true}},
         {{2, 2, "Road1"}, {2, 3, "Factory"}, {2, 4, "Road1"}}},
        {"a city with nowhere to go has no road",
         {{2, 1, TileType::kCity, true},
          {1, 1, TileType::kMountain, false},
          {3, 1, TileType::kMountain, false},
          {1, 2, TileType::kSea, false},
          {3, 2, TileType::kSea, false},
          {2, 0, TileType::kSea, false},
          {2, 2, TileType::kSea, false},
          {7, 1, TileType::kCity, true}},
         {{2, 1, "City"}, {4, 1, "Plain"}, {5, 1, "Plain"}}},
    };
    Map& map = CurrentMap();
    for (const RoadCase& test : kCases) {
        // All cases use the same map. Roads and link marks left by one case would otherwise feed
        // into the next.
        for (const auto& tile : map.TilesTable) {
            tile->Name = tile->Type = TileType::kPlain;
            tile->IsVictoryPoint = tile->hasRoads = tile->hasBeenLinked = false;
        }
        for (const Site& site : test.sites) {
            Tile& tile = map.TileAt(site.x, site.y);
            tile.Name = tile.Type = site.type;
            // Mountains and seas get the cheap cost too, so in the walled-in case it is their
            // type, not their price, that has to stop the road.
            tile.MPCost = 1;
            tile.IsVictoryPoint = site.isVictoryPoint;
        }
        Editor().GenerateRoadsOnMap();
        for (const auto& [x, y, name] : test.names) {
            const Tile& tile = map.TileAt(x, y);
            EXPECT_EQ(tile.Name, name) << test.what << " at " << x << "," << y;
            // A road's name carries the number of its piece but its type is the bare "Road"; for
            // the other tiles name and type are the same word.
            EXPECT_EQ(tile.Type, name.startsWith("Road") ? QString("Road") : name) << test.what;
        }
    }
    // This reads what the last case left on the map, so the walled-in city at (2, 1) has to stay
    // at the end of kCases.
    EXPECT_FALSE(map.TileAt(2, 1).hasBeenLinked) << "a city that found no way is tried again next time";

    // A road's loose end goes back to plain.
    for (const auto& tile : map.TilesTable) {
        tile->Name = tile->Type = TileType::kPlain;
        tile->IsVictoryPoint = tile->hasRoads = tile->hasBeenLinked = false;
    }
    // The two tiles touch only each other, so each has a single way out and no city beside it.
    // Type stays plain here, so the last check shows that it was not turned into a road either.
    map.TileAt(5, 5).hasRoads = map.TileAt(5, 6).hasRoads = true;
    map.TileAt(5, 5).Name = map.TileAt(5, 6).Name = "Road1";
    Editor().GenerateRoadsOnMap();
    EXPECT_EQ(map.TileAt(5, 5).Name, TileType::kPlain);
    EXPECT_EQ(map.TileAt(5, 6).Type, TileType::kPlain);
}

TEST_F(TerrainTools, ARoadAcrossTheSeamOfAWrappingMapIsNamedWithoutTheWayItCannotShow)
{
    Map& map = CurrentMap();
    map.CircularMap = true;
    StaticClass::GetAllTilesNeighbours();
    // The tile at (0, 3) touches both others, but only over the seam. If those ways did not count,
    // it would be a loose end and go back to plain; as they count but have no piece to show, it
    // keeps the bare name "Road".
    for (const auto& [x, y] : {std::pair(0, 3), std::pair(9, 3), std::pair(9, 4)})
        map.TileAt(x, y).hasRoads = true;
    Editor().GenerateRoadsOnMap();
    EXPECT_EQ(map.TileAt(0, 3).Type, TileType::kRoad) << "its way across the seam counts";
    EXPECT_EQ(map.TileAt(0, 3).Name, "Road");
    EXPECT_TRUE(map.TileAt(9, 3).Name.startsWith("Road"));
}

TEST_F(TerrainTools, CitiesOnEitherSideOfTheSeamAreJoinedAcrossItOnlyWhenTheMapWraps)
{
    Map& map = CurrentMap();
    for (const bool isCircular : {true, false}) {
        map.CircularMap = isCircular;
        // Has to follow the change of CircularMap in each pass, or the roads would be sought with
        // the neighbours of the pass before.
        StaticClass::GetAllTilesNeighbours();
        for (const auto& tile : map.TilesTable) {
            // Mountains down the middle part the two.
            const bool isWall = tile->PosX == 4 || tile->PosX == 5;
            tile->Name = tile->Type = isWall ? TileType::kMountain : TileType::kPlain;
            tile->IsVictoryPoint = tile->hasRoads = tile->hasBeenLinked = false;
        }
        for (const int x : {1, 8}) {
            Tile& city = map.TileAt(x, 3);
            city.Name = city.Type = TileType::kCity;
            city.IsVictoryPoint = true;
        }
        Editor().GenerateRoadsOnMap();

        // The cheapest way, first found: west from the first city, over the seam, and down to the other.
        std::vector<std::pair<int, int>> roads;
        for (const auto& tile : map.TilesTable) {
            if (tile->hasRoads)
                roads.emplace_back(tile->PosX, tile->PosY);
        }
        // From (1, 3) the way is (0, 3), over the seam to (9, 4), then the city at (8, 3). The
        // comparison depends on order, so it also relies on TilesTable listing column 0 before
        // column 9.
        const std::vector<std::pair<int, int>> way = {{0, 3}, {9, 4}};
        EXPECT_EQ(roads, isCircular ? way : decltype(way){}) << isCircular;
        EXPECT_EQ(map.TileAt(1, 3).hasBeenLinked, isCircular);
        EXPECT_FALSE(map.TileAt(8, 3).hasBeenLinked) << "the other finds no city left to join";
        // Each road's way across the seam counts but has no piece; its way to its city is not enough for one.
        for (const auto& [x, y] : roads) {
            EXPECT_EQ(map.TileAt(x, y).Name, TileType::kRoad);
            EXPECT_EQ(map.TileAt(x, y).Type, TileType::kRoad);
        }
        EXPECT_EQ(map.TileAt(1, 3).Name, TileType::kCity);
        EXPECT_EQ(map.TileAt(8, 3).Name, TileType::kCity);
    }
}

} // namespace
