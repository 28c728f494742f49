/*
 * Checks the generator of random scenarios at two levels. Some tests run GenerateGame on the
 * fixture's settings and examine the whole game; others draw a tiny map and run only GenerateRoads
 * over it. Both leave their result in the shared game, where the tests read it through CurrentMap,
 * At and `game`. Results that must repeat depend on the random sources being fixed right before
 * the generator runs, since each draw moves them on.
 */
#include "content/official_content.h"
#include "editor/generator/generator_steps.h"
#include "editor/generator/map_generator.h"
#include "engine/error.h"
#include "engine/random.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/stream/object_stream.h"
#include "model/terrain_setup.h"
#include "model/unit.h"
#include "support/model_test.h"

#include <QCryptographicHash>
#include <set>

namespace {

// The constructor leaves settings that the generator accepts: two sides, each with a country and a
// faction, on a map of 60 by 60. A test then changes only what it is about.
class MapGenerator : public ModelTest {
protected:
    MapGenerator()
    {
        StaticClass::InstallBaseContent();
        settings.sides = {{"Player1", Countries::kNaziGermany, Factions::kAxis, false, true},
                          {"Player2", Countries::kSovietUnion, Factions::kCommunists, true, false}};
        settings.sizeX = settings.sizeY = 60;
    }

    static std::set<QString> TerrainNames()
    {
        std::set<QString> names;
        for (const auto& tile : CurrentMap().TilesTable)
            names.insert(tile->Name);
        return names;
    }

    // All that the generator decides: the hexes, their owners and garrisons, and the sides' money and shares.
    static QString Fingerprint()
    {
        // The commas and semicolons keep neighbouring values apart; without them 1 and 23 would
        // read the same as 12 and 3. The hexes go in table order, so their order counts too.
        QString text;
        for (const auto& tile : CurrentMap().TilesTable) {
            text += tile->Name + ',' + tile->Type + ',' + tile->OwnerName + (tile->IsVictoryPoint ? ",1" : ",0");
            // Only a hex with a garrison adds these fields, so a unit that appears or disappears
            // changes the text as well.
            if (const Unit* unit = tile->GroundUnit.get()) {
                text += ',' + unit->Name;
                for (const int value :
                     {unit->ID, unit->Cost, int(unit->MaxMP), int(unit->Armour), int(unit->MaxHP), int(unit->Morale)})
                    text += ',' + QString::number(value);
                text += QString(unit->IsMechanized ? "m" : "") + (unit->IsMotorized ? "t" : "") +
                        (unit->IsHorsed ? "h" : "") + (unit->IsEliteUnit ? "e" : "");
            }
            text += ';';
        }
        for (const auto& side : GameData::GetInstance().listOfPlayers) {
            text += side->Name + ',' + side->Country + ',' + side->Faction + ',' + QString::number(side->MoneyAmount) +
                    ',' + QString::number(side->ListOfUnits.size()) + ',' + QString::number(side->NumberOfVPsOwned) +
                    ';';
        }
        // Sixteen hex digits are the first 64 bits of the hash. Any change to the text built
        // above, even to a separator, makes all the recorded fingerprints useless.
        const QByteArray hash = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
        return QString::fromLatin1(hash.toHex().left(16));
    }

    GeneratorSettings settings;
    // A reference to the shared game, so after a run it shows the new map and sides without being
    // fetched again.
    GameData& game = GameData::GetInstance();
};

TEST_F(MapGenerator, RefusesBadSettingsAndKeepsTheGame)
{
    // Each case spoils one thing in a copy of good settings, so the error can only come from that.
    // 4 and 501 lie just outside the allowed sides, and 30 February is a day that no year has.
    const std::pair<void (*)(GeneratorSettings&), const char*> cases[] = {
        {[](GeneratorSettings& s) { s.sides.pop_back(); }, "error-wrong players count"},
        {[](GeneratorSettings& s) { s.sizeX = 4; }, "error-wrong map size"},
        {[](GeneratorSettings& s) { s.sizeY = 501; }, "error-wrong map size"},
        {[](GeneratorSettings& s) { s.month = 2, s.day = 30; }, "error-wrong date"},
        {[](GeneratorSettings& s) { s.sides[1].faction.clear(); }, "error-player no faction"},
        {[](GeneratorSettings& s) { s.sides = MakeGeneratedSides(3); }, "error-no playing first"},
        {[](GeneratorSettings& s) { s.sides[1].country = Countries::kNone; }, "error-player no country"},
    };
    const Map* before = &NewMap(3, 3);
    for (const auto& [spoil, key] : cases) {
        GeneratorSettings bad = settings;
        spoil(bad);
        try {
            GenerateGame(bad);
            ADD_FAILURE() << key;
        } catch (const Error& error) {
            // Only the end of the message is compared, which leaves room for words in front of the
            // translated reason.
            EXPECT_TRUE(error.Message().endsWith(LocalizationManager::Translate(key))) << key;
        }
        // The same pointer as before means that the settings are checked before the old map is
        // given up.
        EXPECT_EQ(game.map.get(), before);
    }
}

TEST_F(MapGenerator, DrawsADifferentCountryForEachSide)
{
    // The number of sides is kept between 2 and 42: a request for 0 gives two, and one for 500
    // gives forty-two.
    EXPECT_EQ(MakeGeneratedSides(0).size(), 2u);
    std::vector<GeneratedSide> sides = MakeGeneratedSides(500);
    DrawCountries(sides);
    std::set<QString> countries;
    for (const GeneratedSide& side : sides)
        countries.insert(side.country);
    // The set drops repeats, so 42 entries for 42 sides show that no country was drawn twice.
    EXPECT_EQ(countries.size(), 42u);
    EXPECT_EQ(MakeGeneratedSides(500).back().name, "Player42");
}

TEST_F(MapGenerator, EverySeasonGivesAPlayableGameOfKnownTerrain)
{
    for (const QString& season : MenuState::listOfAllSeasons) {
        SCOPED_TRACE(season.toStdString());
        settings.season = season;
        GenerateGame(settings);

        std::map<QString, int> income;
        std::set<int> ids;
        for (const auto& tile : CurrentMap().TilesTable) {
            // Getting the very same tile back would mean that the content has no original for it,
            // so the two addresses must differ.
            ASSERT_NE(&StaticClass::GetOriginalTile(*tile), tile.get()) << tile->Name.toStdString();
            // A garrison stands on each victory point and nowhere else.
            ASSERT_EQ(tile->GroundUnit != nullptr, tile->IsVictoryPoint);
            if (!tile->IsVictoryPoint)
                continue;
            income[tile->OwnerName] += tile->MoneyProductionPerTurn;
            const Unit& unit = *tile->GroundUnit;
            EXPECT_EQ(unit.OwnerName, tile->OwnerName);
            EXPECT_EQ(unit.FilterType, IsSettlement(*tile) ? UnitFilter::kInfantry : UnitFilter::kAA);
            // insert reports false for a number that is already in the set, so this catches two
            // units that share an ID.
            EXPECT_TRUE(unit.ID != 0 && ids.insert(unit.ID).second);
            // No settlement may have another settlement on a neighbouring hex. Victory points of
            // other kinds are let through.
            EXPECT_TRUE(!IsSettlement(*tile) || EdgesTowards(*tile, IsSettlement) == 0);
        }
        // The second and third games owe nothing to the first.
        for (const auto& side : game.listOfPlayers) {
            EXPECT_GT(side->MoneyAmount, 0);
            // A side starts with two turns of income from its own victory points: if they bring
            // 300 a turn, it begins with 600.
            EXPECT_EQ(side->MoneyAmount, 2 * income[side->Name]);
            EXPECT_TRUE(side->PlayersAtWar.IsNull());
        }
        const bool isDesert = season == Seasons::kDesert;
        EXPECT_EQ(TerrainNames().contains("Dunes"), isDesert);
        for (const char* lush : {"ThickForest", "HillForest", "Bocage", "Marsh"})
            EXPECT_NE(TerrainNames().contains(lush), isDesert) << lush;
    }
}

TEST_F(MapGenerator, SlidersAtZeroLeaveAnEmptyPlain)
{
    settings.water = settings.thickForest = settings.thinForest = settings.hills = settings.cities = settings.bocage =
        settings.marsh = settings.mountains = 0;
    // Asking for islands must not bring in water of its own when the slider for water stands at
    // zero.
    settings.islandsOnly = true;
    GenerateGame(settings);
    EXPECT_EQ(TerrainNames(), std::set<QString>{"Plain"});
}

TEST_F(MapGenerator, LayoutsGiveTheFirstSideTheEastOrTheNorth)
{
    // A pointer to a member picks the coordinate that divides the sides, so one loop serves both
    // layouts.
    for (const auto& [layout, axis] :
         {std::pair{TerritoryLayout::Vertical, &Tile::PosX}, {TerritoryLayout::Horizontal, &Tile::PosY}}) {
        settings.layout = layout;
        GenerateGame(settings);
        for (const auto& tile : CurrentMap().TilesTable) {
            // The border need not be straight, so the hexes within 15 of the middle are left out.
            // On a side of 60 that leaves 0 to 14 for Player2 and 46 to 59 for Player1.
            if (tile->IsVictoryPoint && std::abs(*tile.*axis - 30) > 15) {
                EXPECT_EQ(tile->OwnerName, *tile.*axis > 30 ? "Player1" : "Player2");
            }
        }
    }
}

TEST_F(MapGenerator, OneSeedGivesOneGameAndItsFileReadsBack)
{
    settings.everySideAlone = true;
    const auto generate = [&] {
        // Fixed inside the lambda so that both runs start from the same point. Fixed once outside,
        // the second run would go on where the first stopped and give another game.
        Random::FixAllSources(7);
        GenerateGame(settings);
        return StaticClass::ConvertObjectToByteArray(game);
    };
    const QByteArray first = generate();
    // Compared inside EXPECT_TRUE so that a failure does not print two whole games as bytes.
    EXPECT_TRUE(first == generate());

    SaveGeneratedMap();
    const auto saved = GameData::Read(MenuState::selectedMap);
    // The file holds the name in a fixed form with the countries' own names, the space at the end
    // included. The readable title is made from it when it is shown.
    EXPECT_EQ(saved->map->ScenarioName, "RSG : Nazi Germany Soviet Union ");
    // With every side alone, a side's country takes the place of its faction, so the Communists of
    // the fixture are gone here.
    EXPECT_EQ(saved->listOfPlayers[1]->Faction, Countries::kSovietUnion);
    // The player reads the name in the chosen language, with the sides' names as the game shows them.
    PlayerSettings::GetInstance().SetLanguage(GameLanguages::DE);
    EXPECT_EQ(StaticClass::GetLocalizedScenarioName(*saved), "Zufallsszenario: Deutschland – Sowjetunion");
    PlayerSettings::GetInstance().SetLanguage(GameLanguages::EN);
}

// The searches behind the roads have been made faster more than once; the maps that a seed gives must not change.
// Recorded from the plain first-come search over the whole map. Only a change to the rules or to the content may
// change a hash, and then it is recorded anew.
TEST_F(MapGenerator, ASeedKeepsGivingTheSameMap)
{
    struct Case {
        int seed;
        int sizeX;
        int sizeY;
        float cities;
        bool islands;
        QString season;
        QString fingerprint;
    };
    // The rows mix seasons, city counts and islands with maps that are not square, where a mix-up
    // of width and height would show.
    const Case cases[] = {
        {1, 60, 60, 0, false, Seasons::kDesert, "fff7e008a89a668e"},
        {2, 60, 60, 20, false, Seasons::kSummer, "2202ca6a6772cf1e"},
        {1, 90, 120, 3, false, Seasons::kWinter, "018d7b06fe54b470"},
        {4, 90, 120, 20, true, Seasons::kDesert, "283e95b40c51b52b"},
        {2, 120, 80, 3, false, Seasons::kSummer, "9c124d631108b26c"},
        {1, 120, 80, 3, true, Seasons::kSummer, "07b97134d7df3327"},
        {1, 120, 80, 20, false, Seasons::kSummer, "34b70fb6aca979b1"},
        {4, 120, 80, 20, false, Seasons::kSummer, "0e4581be6c81496d"},
    };
    for (const Case& map : cases) {
        settings.sizeX = map.sizeX;
        settings.sizeY = map.sizeY;
        settings.cities = map.cities;
        settings.islandsOnly = map.islands;
        // Part of the recipe behind the recorded hashes, as are the settings that the table does
        // not name. Another value here would call for new fingerprints.
        settings.water = map.islands ? 5 : 10;
        settings.season = map.season;
        Random::FixAllSources(map.seed);
        GenerateGame(settings);
        EXPECT_EQ(Fingerprint(), map.fingerprint)
            << map.seed << ' ' << map.sizeX << 'x' << map.sizeY << ' ' << map.cities
            << (map.islands ? " islands " : " ") << map.season.toStdString();
    }
}

TEST_F(MapGenerator, RoadsGoRoundMountainsAndNotOverTheSea)
{
    // The last string is row 0 and the first is the top row. The towns at (1, 0) and (1, 3) have
    // mountains between them, and the column of sea cuts off the third one.
    DrawMap({".C.~C", //
             ".M.~.", //
             ".MM~.", //
             ".C.~."});
    GenerateRoads();

    EXPECT_EQ(At(0, 0).Name, "Road12");
    EXPECT_EQ(At(0, 1).Name, "Road1");
    EXPECT_EQ(At(0, 2).Name, "Road13");
    // Exactly three road hexes, the ones named above, so nothing was built towards the town beyond
    // the sea.
    EXPECT_EQ(std::ranges::count(CurrentMap().TilesTable, TileType::kRoad, &Tile::Type), 3);
}

TEST_F(MapGenerator, RoadsReachThirtyHexes)
{
    for (const int distance : {30, 31}) {
        // A single column leaves only one way between the two towns, so the length of the road is
        // exactly `distance`.
        NewMap(1, 40);
        for (const int y : {0, distance}) {
            At(0, y).Type = TileType::kCity;
            At(0, y).IsVictoryPoint = true;
        }
        GenerateRoads();
        // The hex at row 15 lies between the towns in both rounds. It has a road at a distance of
        // 30 and none at 31.
        EXPECT_EQ(At(0, 15).hasRoads, distance == 30);
    }
}

TEST_F(MapGenerator, ARoadToATownThatIsNoVictoryPointEndsOnTheTown)
{
    // The one cheap way winds through rivers, so the search keeps finding cheaper ways to where it has been.
    DrawMap({"........C", //
             ".rrrrrrrr", //
             ".rrrrrrrr", //
             ".rrrrrrrr", //
             ".rrrrrrrr", //
             ".........", //
             "rrrrrrrr.", //
             "rrrrrrrr.", //
             "rrrrrrrr.", //
             "rrrrrrrr.", //
             ".........", //
             "Crrrrrrrr"});
    // Now only RoadGoals::EverySettlement makes this town, at the right end of the top row, a
    // goal.
    At(8, 11).IsVictoryPoint = false;
    GenerateRoads(RoadGoals::EverySettlement);

    EXPECT_TRUE(At(0, 0).hasBeenLinked);
    EXPECT_TRUE(At(8, 11).hasRoads) << "the town's own hex is on the road";
    EXPECT_EQ(At(8, 11).Type, TileType::kCity);
    // The dry way runs along row 1 to column 8, up to row 6, back to column 0 and up again to row
    // 11. Rivers would be shorter, but no road may lie on one.
    for (const auto& tile : CurrentMap().TilesTable)
        EXPECT_FALSE(tile->hasRoads && tile->Type == TileType::kRiver) << tile->PosX << ',' << tile->PosY;
}

TEST_F(MapGenerator, RoadsOfAMapThatWrapsCrossTheSeamOfAnOddNumberOfColumns)
{
    DrawMap({"...M...", //
             "...M...", //
             ".C.M.C.", //
             "...M...", //
             "...M..."});
    CurrentMap().CircularMap = true;
    // The neighbours were linked before the map was made to wrap, so they are worked out again.
    // Without this step columns 0 and 6 would not touch.
    StaticClass::GetAllTilesNeighbours();
    GenerateRoads();

    std::vector<std::pair<int, int>> roads;
    for (const auto& tile : CurrentMap().TilesTable) {
        if (tile->hasRoads)
            roads.emplace_back(tile->PosX, tile->PosY);
    }
    // Mountains fill column 3, so the towns at (1, 2) and (5, 2) can only meet across the seam,
    // with one road hex on each side of it.
    EXPECT_EQ(roads, (std::vector<std::pair<int, int>>{{0, 2}, {6, 2}}));
    EXPECT_TRUE(At(1, 2).hasBeenLinked);
    // With seven columns, 0 and 6 are both even, so the usual half-row shift between neighbouring
    // columns is missing at the seam. Both hexes get the plain "Road" and no joined piece.
    EXPECT_EQ(At(0, 2).Name, "Road");
    EXPECT_EQ(At(6, 2).Name, "Road");
}

} // namespace
