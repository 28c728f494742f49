#include "battlefield/counter/counter_look.h"
#include "support/battle_test.h"

class Fog : public BattleTest {
protected:
    Fog() { rules.IsFogOfWar = true; }

    static int CountVisible() { return int(std::ranges::count(CurrentMap().TilesTable, true, &Tile::isVisible)); }
};

TEST_F(Fog, TerritoryGoesToTheNearestVictoryPointAndStopsAtTheSea)
{
    DrawMap({"C.....C.~~.."});
    GiveVP(*germany, 0, 0);
    GiveVP(*poland, 6, 0);
    StartBattle();
    EXPECT_EQ(At(3, 0).terrainOwner, germany);
    EXPECT_EQ(At(4, 0).terrainOwner, poland);
    EXPECT_EQ(At(10, 0).terrainOwner, nullptr);
    EXPECT_EQ(CountVisible(), 4);

    rules.StricterFogOfWar = true;
    MapGO::RefreshFogOfWar();
    EXPECT_EQ(CountVisible(), 2);
}

TEST_F(Fog, TheScreenStaysTheHumansWhileTheRulesFollowTheComputer)
{
    NewMap(12, 1);
    germany->IsComputer = true;
    AddUnit(*germany, 0, 0);
    AddUnit(*poland, 11, 0);
    StartBattle();
    EXPECT_TRUE(At(1, 0).isVisible && Hex(1, 0).isInFogOfWar);
    EXPECT_TRUE(!At(10, 0).isVisible && !Hex(10, 0).isInFogOfWar);
}

TEST_F(Fog, SightDependsOnHeightWeatherAndTransport)
{
    DrawMap({"h........."});
    Unit& unit = AddUnit(*germany, 0, 0);
    StartBattle();
    const auto sight = [] {
        MapGO::RefreshFogOfWar();
        return CountVisible() - 1;
    };
    EXPECT_EQ(sight(), 3);
    unit.IsOnBoat = true;
    EXPECT_EQ(sight(), 1);
    unit.IsOnBoat = false;
    Turns::isRaining = true;
    EXPECT_EQ(sight(), 1);
    unit.IsDropable = true;
    EXPECT_EQ(sight(), 0);
}

TEST_F(Fog, RadarAndSonarMarkWhatTheFogHidesUntilItIsSeen)
{
    DrawMap({"~~~~~~~~"});
    Unit& ship = AddUnit(*germany, 0, 0, UnitType::kBoat, UnitFilter::kBoat);
    ship.IsRADAR = ship.HasSonar = true;
    ship.BaseVisibility = 1;
    AddUnit(*poland, 2, 0, UnitType::kBoat, UnitFilter::kBoat).IsSubmerged = true;
    AddUnit(*poland, 3, 0, UnitType::kBoat, UnitFilter::kBoat);
    AddUnit(*poland, 3, 0, UnitType::kPlane, UnitFilter::kFighter);
    AddUnit(*poland, 4, 0, UnitType::kPlane, UnitFilter::kFighter);
    StartBattle();
    ship.unitGO->RemoveFogOfWarAroundUnit();
    EXPECT_EQ(MapGO::radarMarkers, OrderedSet{&Hex(3, 0)});
    EXPECT_EQ(MapGO::sonarMarkers, OrderedSet{&Hex(3, 0)});

    ship.BaseVisibility = 3;
    ship.unitGO->RemoveFogOfWarAroundUnit();
    EXPECT_TRUE(MapGO::radarMarkers.empty() && MapGO::sonarMarkers.empty());
}

TEST_F(Fog, AMineShowsOnlyToTheRightKindOfNeighbour)
{
    NewMap(3, 1);
    Unit& neighbour = AddUnit(*germany, 0, 0);
    Unit& mine = AddUnit(*poland, 1, 0);
    mine.IsMine = neighbour.IsDestroyer = true;
    StartBattle();
    EXPECT_FALSE(DescribeCounter(*mine.unitGO).isVisible);
    neighbour.IsEngineers = true;
    EXPECT_TRUE(DescribeCounter(*mine.unitGO).isVisible);
}
