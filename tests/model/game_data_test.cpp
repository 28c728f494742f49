/*
 * Saves games to disk, loads them back and checks what survives, what is mended and what is
 * refused; the later tests cover lookups, the iron man rules and events. GameDataTest builds a
 * small game with two sides in the GameData singleton before each test, so the helpers and the
 * game reference all act on the same shared state. Load overwrites that same object, which is why
 * the tests keep a copy, a map pointer or an ID from before the call to compare with.
 */
#include "content/mod.h"
#include "engine/error.h"
#include "engine/files.h"
#include "model/countries.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/line_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/stream/field_access.h"
#include "model/tile.h"
#include "model/unit.h"
#include "support/model_test.h"

#include <QFile>

namespace {

class GameDataTest : public ModelTest {
protected:
    GameDataTest()
    {
        Files::MakeFolder(Files::DataPath("Saves"));
        Files::MakeFolder(Files::DataPath("Maps"));
        SetUpGame();
    }

    // Also called in the middle of a test to replace a damaged game, so it begins by assigning an
    // empty GameData. The map is three wide and two high, and its one unit stands in the last
    // column of the lower row.
    void SetUpGame()
    {
        game = {};
        DrawMap({"..C", "~~."}).timePlayed = 1;
        AddSide(Countries::kFrance, Factions::kAllies);
        AddSide(Countries::kItaly, Factions::kAxis, true);
        Place(std::make_shared<Unit>(), Side(0), 2, 1);
    }

    static Player& Side(int p_index) { return *GameData::GetInstance().listOfPlayers[p_index]; }

    // The name "test" ends up at path, Saves/test.sav, so the load reads the file that was just
    // written.
    void SaveAndLoad()
    {
        game.SaveToSavesFolder("test");
        game.Load(path);
    }

    GameData& game = GameData::GetInstance();
    const QString path = Files::DataPath("Saves/test.sav");
};

TEST_F(GameDataTest, APlayedGameComesBackAsItWasSaved)
{
    CurrentMap().turnCount = 5;
    CurrentMap().listOfVPThatNeedsToBeHeld.insert(CurrentMap().TilesTable(2, 1), "Allies");
    CurrentMap().listOfUnitsThatNeedToBeKilled.insert(At(2, 1).GroundUnit, false);
    CurrentMap().Events.push_back(std::make_shared<Event>(7));
    game.GetEvent(7)->VPsToBeLost.push_back({2, 1});
    Side(0).LineDatas.emplace_back(std::make_shared<LineData>())->AddPoint({1.5f, -2});
    game.GenerateGameSettings(true);
    game.isFromMapEditor = true;
    // The copy shares its map pointer with game. The load has to build new objects, or the
    // comparison below would set the map against itself.
    const GameData before = game;

    SaveAndLoad();

    EXPECT_NE(game.map, before.map);
    EXPECT_EQ(FirstDifference(game, before), "");
    // The copy has this flag set, so the empty difference above also shows that FirstDifference
    // leaves the flag out.
    EXPECT_FALSE(game.isFromMapEditor);
    // Identity counts as much as values: the tile and its owner's list must hold one and the same
    // unit, and the victory points must be keyed by the reloaded tile.
    EXPECT_EQ(At(2, 1).GroundUnit, Side(0).ListOfUnits[0]);
    EXPECT_TRUE(CurrentMap().listOfVPThatNeedsToBeHeld.contains(CurrentMap().TilesTable(2, 1)));
}

TEST_F(GameDataTest, AFreshScenarioStartsAtTurnOneWithItsOwnWeatherAndEventUnits)
{
    CurrentMap().turnCount = 0;
    CurrentMap().timePlayed = 0;
    CurrentMap().Events.push_back(std::make_shared<Event>(1));
    game.GetEvent(1)->EventActions.emplace_back(std::make_shared<EventAction>())->Unit = At(2, 1).GroundUnit;

    SaveAndLoad();
    const int seed = CurrentMap().WeatherSeed;
    const int unitID = game.GetEvent(1)->EventActions[0]->Unit->ID;
    // Loading the same file a second time has to draw another weather seed and give the event's
    // unit another ID.
    game.Load(path);

    EXPECT_EQ(CurrentMap().turnCount, 1);
    EXPECT_NE(CurrentMap().WeatherSeed, seed);
    EXPECT_NE(game.GetEvent(1)->EventActions[0]->Unit->ID, unitID);
    // The action was saved pointing at the tile's own unit, but after the load it holds a separate
    // one.
    EXPECT_NE(game.GetEvent(1)->EventActions[0]->Unit, At(2, 1).GroundUnit);
}

TEST_F(GameDataTest, AGameThatCannotBePlayedIsRefusedAndChangesNothing)
{
    // Each entry breaks one thing that Load insists on; a SizeX of 4, for instance, disagrees with
    // a table three wide. The entry with an empty function damages no game: a settings file takes
    // the place of the save instead.
    const std::pair<const char*, std::function<void()>> faults[] = {
        {"no map", [&] { game.map.reset(); }},
        {"wrong size", [] { CurrentMap().SizeX = 4; }},
        {"no hexes", [&] { game.map = std::make_shared<Map>(0, 0); }},
        {"empty slot", [] { CurrentMap().TilesTable(1, 1).reset(); }},
        {"one hex twice", [] { CurrentMap().TilesTable(1, 1) = CurrentMap().TilesTable(0, 0); }},
        {"endless turns", [] { CurrentMap().turnCount = INT32_MAX; }},
        {"path as identifier", [] { CurrentMap().ID = "../match"; }},
        {"missing side", [&] { game.listOfPlayers.push_back(nullptr); }},
        {"no side at all", [&] { game.listOfPlayers.clear(); }},
        {"one side twice", [&] { game.listOfPlayers[1] = game.listOfPlayers[0]; }},
        {"stacked units", [] { At(2, 1).AirUnit = Side(1).ListOfUnits.emplace_back(std::make_shared<Unit>()); }},
        {"another kind of file", {}},
    };
    for (const auto& [name, damage] : faults) {
        if (damage) {
            damage();
            game.SaveToSavesFolder("test");
        } else {
            PlayerSettings::Save();
            Files::Write(path, Files::Read(PlayerSettings::FilePath()));
        }
        // The damaged game is already on disk here. Rebuilding an intact one lets the check below
        // show that a refused load leaves the current map in place.
        SetUpGame();
        const auto map = game.map;
        EXPECT_THROW(game.Load(path), Error) << name;
        EXPECT_EQ(game.map, map) << name;
    }
}

TEST_F(GameDataTest, HarmlessDamageIsMended)
{
    Map& map = CurrentMap();
    map.WeatherChanceTable.resize(3);
    map.NextMap = "../../elsewhere";
    map.Events.push_back(nullptr);
    map.Notifications.push_back(nullptr);
    map.listOfVPThatNeedsToBeHeld.insert(std::make_shared<Tile>(), "Axis");
    At(0, 0).GroundUnit = std::make_shared<Unit>();
    // (9, 9) lies outside the 3 by 2 map and is dropped, while (1, 1) stays.
    At(2, 1).GroundUnit->Waypoints.Items() = {{9, 9}, {1, 1}};
    At(2, 1).AirUnit = At(2, 1).GroundUnit;
    // Neither entry may stay: one is null and the other already belongs to Side(0).
    Side(1).ListOfUnits = {nullptr, At(2, 1).GroundUnit};
    Side(0).ListActivePolicies.push_back(std::make_shared<Policy>(Policy{Policies::Type{500}, {}, {}}));
    Side(0).LineDatas.emplace_back(std::make_shared<LineData>())->Points.emplace_back(1, 1);

    SaveAndLoad();

    EXPECT_EQ(CurrentMap().WeatherChanceTable.size(), 12u);
    EXPECT_TRUE(CurrentMap().NextMap.isEmpty());
    EXPECT_TRUE(CurrentMap().Events.empty() && CurrentMap().Notifications.empty());
    EXPECT_TRUE(CurrentMap().listOfVPThatNeedsToBeHeld.empty());
    EXPECT_FALSE(At(0, 0).GroundUnit || At(2, 1).AirUnit);
    EXPECT_EQ(At(2, 1).GroundUnit->Waypoints.Items(), (std::vector<Waypoint>{{1, 1}}));
    EXPECT_TRUE(Side(1).ListOfUnits.empty() && Side(0).ListActivePolicies.empty() && Side(0).LineDatas.empty());
}

TEST_F(GameDataTest, SavesGoWhereTheyAreMeantOrFail)
{
    game.Save("mine");
    EXPECT_TRUE(QFile::exists(Files::DataPath("Maps/mine.sav")));
    game.Save("ignored", path);
    EXPECT_TRUE(QFile::exists(path));

    // A full path does not make up for an empty name, and a name may not lead out of the Saves
    // folder.
    EXPECT_THROW(game.Save({}, path), Error);
    EXPECT_THROW(game.SaveToSavesFolder("../escaped"), Error);
    CurrentMap().IsOfficial = true;
    EXPECT_THROW(game.Save("official"), Error);
    CurrentMap().turnCount = 2;
    EXPECT_NO_THROW(game.Save("official"));
}

TEST_F(GameDataTest, LookupsTakeTheFirstMatchAndTellNullFromEmpty)
{
    Side(1).Name = Side(0).Name;
    // QString's == treats null and empty as equal, so a plain comparison could stop at an earlier
    // side whose Nickname is null.
    Side(1).Nickname = "";
    EXPECT_EQ(game.FindPlayerByName("France"), &Side(0));
    EXPECT_EQ(game.FindPlayerByCountry("italy"), nullptr);
    EXPECT_EQ(game.FindPlayerByNickname(""), &Side(1));
}

TEST_F(GameDataTest, IronManListsEveryReasonAgainstIt)
{
    using enum InvalidIronManReasons;
    std::vector<InvalidIronManReasons> reasons;
    CurrentMap().IsOfficial = true;
    // An active mod alone does not count against iron man; the MODS reason comes once it holds a
    // custom unit.
    const auto mod = MenuState::activeMods.emplace_back(std::make_shared<Mod>("Test"));
    EXPECT_TRUE(game.IsIronManModeON(reasons));

    game.violatedIronmanRule = true;
    PlayerSettings::GetInstance().IsFogOfWar = false;
    PlayerSettings::GetInstance().DifficultyLevel = Difficulty::kEasy;
    Side(1).IsComputer = false;
    Side(1).IncomeModifier = 11;
    mod->customUnits->ListOfCustomUnits.push_back(std::make_shared<Unit>());
    EXPECT_FALSE(game.IsIronManModeON(reasons));
    // Reasons are added per finding and not per kind, so SCENARIO_SETUP stands here three times,
    // and their order is checked too.
    EXPECT_EQ(reasons,
              (std::vector{VIOLATED_RULE, FOW, DIFFICULTY, SCENARIO_SETUP, SCENARIO_SETUP, SCENARIO_SETUP, MODS}));
}

TEST_F(GameDataTest, AnEventIsReadyOnceItsTriggerAndActionsAreComplete)
{
    Event event(CurrentMap().GetNewEventID());
    event.SetCheckType(CheckTypes::WAR_DECLARATION);
    event.Player1Check = "France";
    event.Player2Check = "Italy";
    EXPECT_FALSE(event.IsEventReady(false));

    EventAction& action = *event.EventActions.emplace_back(std::make_shared<EventAction>());
    action.Type = ActionTypes::ADD_PLAYER;
    action.TargetCountryName = action.TargetFactionName = "Neutral";
    action.PlayerIndex = 3;
    EXPECT_TRUE(event.IsEventReady(false));
    // The two sides have indices 0 and 1, so a new one fits only at 2. Index 3 would leave a gap,
    // which is reported only when the argument is true.
    EXPECT_FALSE(event.IsEventReady(true));
    action.PlayerIndex = 2;
    EXPECT_TRUE(event.IsEventReady(true));
    event.Player2Check = "Nobody";
    EXPECT_FALSE(event.IsEventReady(false));
}

TEST_F(GameDataTest, ACloneOfASpentEventIsUnarmedAndSharesNothing)
{
    Event event(CurrentMap().GetNewEventID());
    event.CheckUnitID = 12;
    event.ExecutionsLeft = 1;
    EventAction& action = *event.EventActions.emplace_back(std::make_shared<EventAction>());
    action.Unit = std::make_shared<Unit>();
    action.Process();
    // The single action is processed, but an execution is still left.
    EXPECT_FALSE(event.FullyProcessed());

    const auto clone = event.Clone();
    event.RemoveExecution();
    event.RemoveExecution();

    EXPECT_TRUE(event.FullyProcessed());
    // The clone takes the next ID, 2, although the first event was never added to the map, and it
    // loses the unit check and the executions.
    EXPECT_EQ(std::tuple(clone->ID, clone->CheckUnitID, clone->ExecutionsLeft), std::tuple(2, 0, 0));
    EXPECT_FALSE(clone->EventActions[0]->Processed);
    EXPECT_NE(clone->EventActions[0]->Unit->ID, action.Unit->ID);
    EXPECT_EQ(EventAction::TranslateEventAction(ActionTypes::SET_FIXED_INCOME_PERCENT), "Set fixed income (%)");
    EXPECT_EQ(EventAction::TranslateEventAction(ActionTypes{24}), "No action");
}

} // namespace
