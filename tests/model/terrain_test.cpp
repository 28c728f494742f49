/*
 * Checks the map and its tiles: which hexes touch, how areas and coasts are worked out, how tile
 * data is refreshed, and what tiles cost or supply. Many maps are drawn as text with one character
 * for each hex, and a test then changes single tiles before it calls the function in question.
 * Some results are kept on the tiles, such as neighbours, so they have to be worked out again
 * after a change to the map.
 */
#include "content/mod.h"
#include "content/official_content.h"
#include "model/countries.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/terrain_setup.h"
#include "model/unit.h"
#include "support/model_test.h"
#include "support/recording_room.h"

namespace {

using namespace StaticClass;
using TerrainTest = ModelTest;

// Turns tiles into text such as "1,2 1,0", so one comparison covers both the members and their
// order, and a failure is readable.
QString Positions(const auto& p_tiles)
{
    QStringList positions;
    for (const Tile* tile : p_tiles)
        positions << QString("%1,%2").arg(tile->PosX).arg(tile->PosY);
    return positions.join(' ');
}

std::shared_ptr<Tile> Entry(const QString& p_name, int16_t p_income)
{
    auto entry = std::make_shared<Tile>();
    entry->Name = entry->Type = p_name;
    entry->Season = Seasons::kSummer;
    entry->MoneyProductionPerTurn = p_income;
    return entry;
}

TEST_F(TerrainTest, NeighboursComeInAFixedOrderAndWrapOnlySideways)
{
    NewMap(4, 3);
    // The two tiles of the same column come first, then the left and right ones. Columns are
    // staggered: the odd column 1 touches rows 1 and 0 beside it, the even column 2 touches rows 2
    // and 1.
    EXPECT_EQ(Positions(At(1, 1).neighbours), "1,2 1,0 0,1 2,1 0,0 2,0");
    EXPECT_EQ(Positions(At(2, 1).neighbours), "2,2 2,0 1,2 3,2 1,1 3,1");
    EXPECT_EQ(Positions(At(0, 2).neighbours), "0,1 1,2");

    CurrentMap().CircularMap = true;
    // The lists were made while the map was still flat, so they must be rebuilt after the switch.
    GetAllTilesNeighbours();
    EXPECT_EQ(Positions(At(0, 1).neighbours), "0,2 0,0 3,2 1,2 3,1 1,1");
    EXPECT_EQ(Positions(At(3, 1).neighbours), "3,2 3,0 2,1 0,1 2,0 0,0");
    // The two hexes are neighbours across the seam, yet the distance is measured over the flat map
    // and stays 3.
    EXPECT_EQ(GetHeuristicDistance(At(0, 0), At(3, 0)), 3);
}

TEST_F(TerrainTest, ARadiusHoldsEveryTileWithinThatDistanceNearestFirst)
{
    NewMap(9, 8);
    for (const auto& centre : CurrentMap().TilesTable) {
        const auto distance = [&](const auto& p_tile) { return GetHeuristicDistance(*centre, *p_tile); };
        // Radius 0 is the centre alone, and 99 reaches beyond the map. The expected number comes
        // from a plain count over all tiles.
        for (const int radius : {0, 1, 3, 99}) {
            const auto tiles = GetAllTilesInRadiusAround(*centre, radius);
            EXPECT_EQ(std::ssize(tiles), std::ranges::count_if(CurrentMap().TilesTable, [&](const auto& p_tile) {
                          return distance(p_tile) <= radius;
                      }));
            EXPECT_TRUE(std::ranges::is_sorted(tiles, {}, distance));
        }
    }
    // The order is that of a search going outwards: first the neighbours of the centre in their
    // own order, then theirs, starting with 3,5 next to 3,4.
    EXPECT_TRUE(
        Positions(GetAllTilesInRadiusAround(At(3, 3), 2)).startsWith("3,3 3,4 3,2 2,3 4,3 2,2 4,2 3,5 2,4 4,4 3,1"));
    EXPECT_EQ(Positions(GetAllTilesInRadiusAround(At(3, 3), -1)), "3,3");
}

TEST_F(TerrainTest, SearchNotesLastUntilTheNextSearch)
{
    NewMap(2, 2);
    Tile::SetupAllForAStar();
    At(1, 1).Search().cost = 4;
    // Collecting a radius must not disturb the notes of a path search that is still in use.
    GetAllTilesInRadiusAround(At(0, 0), 2);
    EXPECT_EQ(At(1, 1).Search().cost, 4);
    Tile::SetupAllForAStar();
    EXPECT_EQ(At(1, 1).Search().cost, TileSearch::kUnreached);
}

TEST_F(TerrainTest, ASeaTileIsNamedAfterItsShore)
{
    // Land on all six sides makes a lake. In the last row the two land hexes lie in corners that
    // do not touch the middle, and the harbour does not count as shore, so the tile is open sea.
    const std::pair<std::array<const char*, 3>, const char*> cases[] = {
        {{"~~~", "~~~", "~.~"}, "Coast1"},  {{"~~~", "~~~", "~.."}, "Coast7"},  {{"~.~", ".~~", "~H~"}, "Coast10"},
        {{"~~~", "~~.", ".~~"}, "Coast62"}, {{"~~~", ".~.", "..."}, "Coast25"}, {{"...", ".~.", "..."}, "Lake"},
        {{".~.", "~~~", "~H~"}, "Sea"}};
    for (const auto& [rows, name] : cases) {
        DrawMap({rows[0], rows[1], rows[2]});
        // An old coast name must be replaced, also when the result is no coast.
        At(1, 1).Name = "Coast40";
        SetAutoCoasts(At(1, 1));
        EXPECT_EQ(At(1, 1).Name, name);
    }
}

TEST_F(TerrainTest, ACoastTakesTheSeasonOfItsShoreAndIgnoresTheSeam)
{
    DrawMap({"~~~."}).CircularMap = true;
    GetAllTilesNeighbours();
    At(0, 0).isFrozen = At(2, 0).isFrozen = true;
    // The one land hex touches this tile only across the seam, so it stays sea, and being frozen
    // gives it winter.
    SetAutoCoasts(At(0, 0));
    EXPECT_EQ(At(0, 0).Name, "Sea");
    EXPECT_EQ(At(0, 0).Season, "Winter");

    At(3, 0).enumSeason = TileSeason::DESERT;
    // This tile really touches the land, and the desert of its shore outweighs its own ice.
    SetAutoCoasts(At(2, 0));
    EXPECT_EQ(At(2, 0).Season, "Desert");
}

TEST_F(TerrainTest, TilesAreRefreshedFromTheBaseTilesThenFromMods)
{
    OfficialTiles::GetInstance().ListOfOfficialTiles = {Entry("City", 20)};
    // Both mods offer City and Hill. City keeps the base income of 20 and not 99, while Hill,
    // absent from the base tiles, takes 2 from the mod added last.
    for (const int16_t income : {1, 2}) {
        const auto mod = MenuState::activeMods.emplace_back(std::make_shared<Mod>("Test"));
        mod->customTiles->ListOfCustomTiles = {Entry("City", 99), Entry("Hill", income)};
    }
    Map& map = DrawMap({"CCh~"});
    map.Date = {1940, 1, 1};
    map.AllowSnowInWinter = true;
    // A destroyed town has another name, so the refresh has to find its data under the original
    // one and still leave it destroyed.
    At(0, 0).DestroyTile(false);
    At(1, 0).EditorOverwrite_income = 7;
    At(3, 0).Name = "Coast31";
    At(3, 0).CanFreezeInWinter = true;

    UpdateTilesData(true);
    EXPECT_EQ(At(0, 0).MoneyProductionPerTurn, 20);
    EXPECT_EQ(At(0, 0).Name, "City destroyed");
    EXPECT_EQ(GetOriginalTile(At(0, 0)).Name, "City");
    EXPECT_EQ(At(1, 0).MoneyProductionPerTurn, 7);
    EXPECT_EQ(At(2, 0).MoneyProductionPerTurn, 2);
    EXPECT_TRUE(At(3, 0).isLakeTile && At(3, 0).isFrozen && At(3, 0).enumSeason == TileSeason::WINTER);

    // With true the income of 7 set in the editor was kept; with false it gives way to the base
    // value.
    UpdateTilesData(false);
    EXPECT_EQ(At(1, 0).MoneyProductionPerTurn, 20);
}

TEST_F(TerrainTest, TheSeaDividesLandButRiversAndHarboursJoinIt)
{
    DrawMap({".H~r.~"});
    AssignGeographicalAreas();
    // The harbour belongs to land and sea at once. The sea tile has a river area too, but no land
    // area, so the land beyond it gets a new number. The last sea tile is cut off by land and
    // becomes sea area 1.
    EXPECT_EQ(At(1, 0).landAreaIndex, 0);
    EXPECT_EQ(At(1, 0).seaAreaIndex, 0);
    EXPECT_EQ(At(2, 0).landAreaIndex, std::nullopt);
    EXPECT_EQ(At(2, 0).riverAreaIndex, 0);
    EXPECT_EQ(At(3, 0).landAreaIndex, 1);
    EXPECT_EQ(At(5, 0).seaAreaIndex, 1);
}

TEST_F(TerrainTest, OnlyWhatHasARuinIsDestroyableAndOnlyOnce)
{
    DrawMap({".b"});
    Tile& bridge = At(1, 0);
    bridge.Name = "Rope bridge";
    EXPECT_FALSE(bridge.IsDestroyable());
    // A tile counts as destroyable once a picture of its ruin exists, under season, name and the
    // word destroyed.
    MenuState::moddedTilesGraphics.Add("Summer Rope bridge destroyed", "/ruin.png");
    EXPECT_TRUE(bridge.IsDestroyable());

    RecordingRoom room;
    bridge.DestroyTile(true);
    // The second call must change nothing and send nothing, which is why one message is expected
    // below.
    bridge.DestroyTile(true);
    EXPECT_TRUE(bridge.IsBridgeDestroyed && bridge.NumberOfTurnsAtLowProd == 5 && !bridge.IsDestroyable());
    EXPECT_EQ(bridge.GetLocalizedDisplayName(), "Bridge");
    ASSERT_EQ(room.SentNames(), QStringList{"RPC_SyncTile"});
    EXPECT_EQ(room.sent[0].arguments.Argument<int16_t>(1), 1);
}

TEST_F(TerrainTest, SuppliesComeFromAlliedTownsAndSufferInRoughCountry)
{
    DrawMap({".fhMC"});
    Unit unit;
    const auto penalties = [&] {
        std::vector<int> all;
        for (const auto& tile : CurrentMap().TilesTable)
            all.push_back(tile->GetTileSuppliesPenalty(unit));
        return all;
    };
    EXPECT_EQ(penalties(), (std::vector{2, 6, 9, 16, 1}));
    // The railway takes the forest from 6 to 0. The mountaineer halves the hill and the mountain,
    // cut to whole numbers: 9 becomes 4 and 16 becomes 8. Plain and town do not change.
    unit.IsMountaineer = At(1, 0).Railroad = true;
    EXPECT_EQ(penalties(), (std::vector{2, 0, 4, 8, 1}));

    Player& ally = AddSide(Countries::kFrance, Factions::kAllies);
    ally.isAlliedWithGivenPlayer = true;
    // A town without an owner supplies nobody. An allied owner makes it a source, and an allied
    // depot does the same for an open hex.
    EXPECT_FALSE(At(4, 0).IsValidSupplySource());
    At(4, 0).ownerPlayer = &ally;
    Place(std::make_shared<Unit>(), ally, 0, 0).IsSupplyDepot = true;
    EXPECT_TRUE(At(4, 0).IsValidSupplySource() && At(0, 0).IsValidSupplySource());
}

TEST_F(TerrainTest, ATownCostsLeastToThoseItBelongedTo)
{
    Tile& town = DrawMap({"C"}).TileAt(0, 0);
    const Player& buyer = AddSide(Countries::kFrance, Factions::kAllies);
    town.ownerPlayer = &AddSide(Countries::kItaly, Factions::kAxis);
    EXPECT_EQ(town.GetAnnexTileCost(buyer), 750);
    town.MoneyProductionPerTurn = 12;
    EXPECT_EQ(town.GetAnnexTileCost(buyer), 600);
    // From a base of 600 the buyer pays 180, or 30 percent, for a town of its own homeland, double
    // for one that is the present owner's homeland, and the plain price if it belonged to neither.
    for (const auto& [homeland, price] : {std::pair{"France", 180}, {"Italy", 1200}, {"Spain", 600}}) {
        town.OriginalCountryOwner = homeland;
        EXPECT_EQ(town.GetRequestOwnershipCost(buyer), price);
    }
}

} // namespace
