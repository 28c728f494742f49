/*
 * Checks what the fog of war hides, for the rules and for the screen, on small boards whose
 * visible hexes can be counted by hand. The fixture turns the fog on before a board is drawn; each
 * test then starts a battle, changes a unit, the weather or a rule, and has the fog worked out
 * again before it reads the flags on tiles and hexes. The last test runs a chain of events on one
 * board and compares the state that is kept between passes with one built afresh.
 */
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
    // Hex 3 is three steps from either city, and the tie goes to Germany; hex 10 lies behind the
    // two sea hexes and stays without an owner.
    EXPECT_EQ(At(3, 0).terrainOwner, germany);
    EXPECT_EQ(At(4, 0).terrainOwner, poland);
    EXPECT_EQ(At(10, 0).terrainOwner, nullptr);
    // Germany sees the whole of its land, columns 0 to 3. Under the stricter rule below only two
    // of these four stay visible.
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
    // The two flags serve different viewers. Tile::isVisible follows the side to move, here the
    // computer's Germany, while isInFogOfWar follows the human's screen, here Poland's, so beside
    // each unit they disagree.
    EXPECT_TRUE(At(1, 0).isVisible && Hex(1, 0).isInFogOfWar);
    EXPECT_TRUE(!At(10, 0).isVisible && !Hex(10, 0).isInFogOfWar);
}

TEST_F(Fog, SightDependsOnHeightWeatherAndTransport)
{
    DrawMap({"h........."});
    Unit& unit = AddUnit(*germany, 0, 0);
    StartBattle();
    // The unit stands at the left end of a single row, so the number of visible hexes less its own
    // is its range of sight.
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
    // The rain is still on, so this takes away the last hex that the rain had left.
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
    // Hex 3 holds a ship and a fighter and enters both sets. The submerged boat on hex 2 and the
    // lone fighter on hex 4 add no mark.
    EXPECT_EQ(MapGO::radarMarkers, OrderedSet{&Hex(3, 0)});
    EXPECT_EQ(MapGO::sonarMarkers, OrderedSet{&Hex(3, 0)});

    ship.BaseVisibility = 3;
    ship.unitGO->RemoveFogOfWarAroundUnit();
    // Sight now reaches hex 3, and the marks of the earlier call must go as well.
    EXPECT_TRUE(MapGO::radarMarkers.empty() && MapGO::sonarMarkers.empty());
}

TEST_F(Fog, AMineShowsOnlyToTheRightKindOfNeighbour)
{
    NewMap(3, 1);
    Unit& neighbour = AddUnit(*germany, 0, 0);
    Unit& mine = AddUnit(*poland, 1, 0);
    mine.IsMine = neighbour.IsDestroyer = true;
    StartBattle();
    // Being a destroyer does not help the neighbour here, being engineers does. The fog is not
    // refreshed in between, so the description has to read the neighbours at each call.
    EXPECT_FALSE(DescribeCounter(*mine.unitGO).isVisible);
    neighbour.IsEngineers = true;
    EXPECT_TRUE(DescribeCounter(*mine.unitGO).isVisible);
}

// The territory is kept from one pass to the next, and only who may see which land is worked out again; the fog covers
// again only what was seen since it last covered the board. After every kind of event the board must look as it does
// when the land is flooded afresh and the fog covers every hex. The open sea makes the board large beside what is seen.
TEST_F(Fog, WhatIsKeptBetweenPassesIsWhatAFreshPassFinds)
{
    const std::string sea(60, '~');
    const std::string rows[] = {"C.....~~....C" + sea, "..h...~~....." + sea, "C......m....C" + sea};
    DrawMap({rows[0].c_str(), rows[1].c_str(), rows[2].c_str()});
    GiveVP(*germany, 0, 0);
    GiveVP(*germany, 0, 2);
    GiveVP(*poland, 12, 0);
    GiveVP(*poland, 12, 2);
    Player& hungary = AddSide(Countries::kHungary, Factions::kAxis);
    GiveVP(hungary, 5, 0);
    Unit& walker = AddUnit(*germany, 1, 1);
    Unit& attacker = AddUnit(*germany, 4, 2);
    Unit& victim = AddUnit(*poland, 5, 2);
    // The dead are let go: only this tells afterwards that the victim is gone.
    const std::weak_ptr<Unit> victimLives = victim.shared_from_this();
    StartBattle();
    ASSERT_TRUE(germany->IsAtWarWith(*poland));

    using Seen = std::vector<std::tuple<bool, bool, const Player*, bool>>;
    // The order matters: the fog is laid first, and then opened around victory points, borders and
    // units. Laid last, it would hide what they had opened.
    const auto pass = [] {
        MapGO::PlaceFogOfWarEverywhere();
        MapGO::RemoveFogOfWarAroundVictoryPoint();
        MapGO::RemoveBordersFOW();
        MapGO::RemoveFogOfWarAroundUnits();
        Seen seen;
        for (const auto& tile : CurrentMap().TilesTable)
            seen.emplace_back(tile->isVisible, tile->tileGO->isInFogOfWar, tile->terrainOwner, tile->isOccupied);
        return seen;
    };
    const auto expectAsFresh = [&](const char* p_event) {
        // The kept state has to be read first, because the steps below discard it: the note makes
        // the land flood again, and a pass with the rule off makes the next fog cover every hex.
        const Seen kept = pass();
        Tile::NoteLandChanged();
        rules.IsFogOfWar = false;
        MapGO::PlaceFogOfWarEverywhere();
        rules.IsFogOfWar = true;
        EXPECT_EQ(kept, pass()) << p_event;
    };

    // The events share one board and run in this order, each starting from what the last one left.
    // The victim may be freed by the attack, so no later event may touch it.
    const std::pair<const char*, std::function<void()>> events[] = {
        {"a move",
         [&] {
             walker.unitGO->MoveUnitToTile(Hex(3, 1));
             Settle();
         }},
        {"an attack that kills",
         [&] {
             victim.CurrHP = 1;
             attacker.unitGO->SelectUnit(false);
             attacker.unitGO->ShowPotentialTargets();
             attacker.unitGO->targetedUnitGO = victim.unitGO;
             attacker.unitGO->AttackUnit(*victim.unitGO->tileGO, true, true, false);
             Settle();
             ASSERT_TRUE(victimLives.expired() || victimLives.lock()->IsDead);
         }},
        {"a recruit",
         [&] {
             DeploymentState::selectedUnit = AddReserve(*germany).shared_from_this();
             DeploymentState::PrepareSpawningZone();
             Hex(0, 2).SpawnUnit(false, true, false);
         }},
        {"a turn change", [&] { EndTurn(); }},
        {"a capture",
         [&] {
             Hex(12, 0).CaptureVP(attacker);
             MapGO::RefreshFogOfWar();
             ASSERT_EQ(At(11, 0).terrainOwner, germany);
         }},
        {"an alliance",
         [&] {
             poland->AddAllianceWith(hungary, false);
             MapGO::RefreshFogOfWar();
         }},
    };
    for (const auto& [name, event] : events) {
        // An ASSERT inside an event returns from that lambda alone; the comparison and the
        // remaining events still run.
        event();
        expectAsFresh(name);
    }
}
