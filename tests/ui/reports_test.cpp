/*
 * Plays small battles to their end and checks what the player is then told and given: campaign
 * rewards, the next scenario, the played time, the statistics tables and the list of objectives.
 * The fixture draws the map and its victory points; a test then adjusts rules, map and units and
 * calls StartBattle before it uses the panels that BuildScene stores in the fixture's pointers.
 * Finish ends the match through shared static state and lets the scheduler run, so that the end
 * panel can fill itself in. The test of the time format needs no battle.
 */
#include "battlefield/board_scene.h"
#include "battlefield/scenery/board_markers.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "localisation/locale.h"
#include "localisation/localization_manager.h"
#include "model/countries.h"
#include "model/menu_state.h"
#include "support/battle_test.h"
#include "ui/battle/hud/hud.h"
#include "ui/battle/reports/end_panel.h"
#include "ui/battle/reports/objectives_panel.h"
#include "ui/battle/reports/turn_summary.h"
#include "ui/battle/ui_manager.h"
#include "ui/scenes.h"

#include <QDir>
#include <QFileInfo>

namespace {
class Reports : public BattleTest {
protected:
    Reports()
    {
        DrawMap({"C...C", ".....", "C...C"});
        GiveVP(*germany, 0, 0);
        // The one secondary point that Germany holds; it gives the first 4 in the XP sum of the
        // campaign victory.
        GiveVP(*germany, 0, 2).SecondaryObjective = true;
        GiveVP(*poland, 4, 0).PrimaryObjective = true;
        GiveVP(*poland, 4, 2).SecondaryObjective = true;
    }

    void BuildScene() override
    {
        CreateSharedObjects();
        CreateBoardScene([this] {
            CreateHud();
            objectives = Scenes::Create<ObjectivesPanel>();
            summary = Scenes::Create<TurnSummary>();
            end = Scenes::Create<EndPanel>();
        });
        Scenes::Create<BoardMarkers>();
    }

    // Stores the result before raising the flag, so that whatever sees the match as over finds its
    // result in place. The requested frame and the second of scheduler time let the panels react
    // before a test reads them.
    static void Finish(EndGameResults p_result)
    {
        UIManager::matchResult = p_result;
        MapGO::isOver = true;
        Scheduler::RequestFrame();
        Scheduler::RunFor(1);
    }

    void MakeCampaign()
    {
        Map& map = CurrentMap();
        map.IsCampaign = map.IsOfficial = true;
        map.OriginalCampaignCountry = germany->Country;
        poland->IsComputer = true;
    }

    // Saves the game as it stands under the name Next and lists the file for the campaign menu.
    // The folder is made first so that the save has a place to go. What a test changes after this
    // call is not in the file.
    static QString FileScenario(const QString& p_folder)
    {
        const QString path = Files::DataPath("Campaigns") + '/' + p_folder + "/Next.sav";
        QDir().mkpath(QFileInfo(path).path());
        GameData::GetInstance().Save("Next", path);
        MenuState::listOfAllCampaigns.push_back(path);
        return path;
    }

    ObjectivesPanel* objectives = nullptr;
    TurnSummary* summary = nullptr;
    EndPanel* end = nullptr;
};

TEST_F(Reports, CampaignVictoryIsRewardedOnceAndTheCoreMarchesOn)
{
    MakeCampaign();
    rules.DifficultyLevel = Difficulty::kHardcore;
    // A decoy: it has the same file name, and its path holds the country's name as the last folder
    // and not as the campaign's. It is listed first, so a search that accepted the country's name
    // anywhere in the path would pick it.
    FileScenario("Japan/Eastern/Nazi Germany");
    const QString next = FileScenario("Nazi Germany/Eastern/1941");
    Map& map = CurrentMap();
    map.FileName = "First";
    map.NextMap = "Next";
    // No file is made under this name, so the attempt to load it further down must change nothing.
    map.NextMap2 = "Missing";
    map.XPPerScenario = 10;
    map.XPperSecondaryVP = 4;
    Unit& veteran = AddUnit(*germany, 1, 1);
    veteran.IsCoreUnit = true;
    AddUnit(*germany, 2, 1);
    StartBattle();
    veteran.CurrHP = 30;

    Finish(EndGameResults::VICTORY);
    // 39 in all, with 4 for the secondary point and 10 for the scenario as set above.
    EXPECT_EQ(germany->XP, 4 + 5 + 5 + 10 + 5 + 10);
    EXPECT_EQ(germany->Rank, 4);
    EXPECT_EQ(germany->XPNeededForNextRank, 52);
    EXPECT_EQ(rules.CompletedScenarioz.ValueOr("First"), "Axis");
    EXPECT_FALSE(end->canContinue());

    end->LoadNextScenario("Missing");
    EXPECT_FALSE(Scenes::IsLoadPending());
    // A refused load must leave the army as it was: the veteran is still on the map with its 30
    // hit points.
    EXPECT_FALSE(veteran.IsReserve);
    EXPECT_EQ(veteran.CurrHP, 30);

    end->LoadNextScenario("Next");
    Scheduler::RunFor(1);
    EXPECT_EQ(MenuState::selectedMap, next);
    EXPECT_FALSE(end->hasStartedEndOfScenario());
    const Player& commander = *Turns::humanPlayer;
    EXPECT_EQ(commander.XP, 39);
    // Two units fought, and the one not marked as core stays behind. The veteran arrives in the
    // reserve, restored to full strength.
    ASSERT_EQ(commander.ListOfUnits.size(), 1u);
    EXPECT_TRUE(commander.ListOfUnits[0]->IsReserve);
    EXPECT_EQ(commander.ListOfUnits[0]->CurrHP, commander.ListOfUnits[0]->MaxHP);
    EXPECT_EQ(GameData::GetInstance().listOfPlayers[1]->IncomeModifier, 30);
    ExpectSoundGame();
}

TEST_F(Reports, CampaignDefeatEarnsNothingAndOffersItsOwnWayOn)
{
    MakeCampaign();
    CurrentMap().NextMap = "Onward";
    // A blank name counts as no scenario, so the list offered after the defeat holds just the
    // second one. NextMap belongs to victory and must not appear.
    CurrentMap().NextMapDefeat = " ";
    CurrentMap().NextMap2Defeat = "Retreat";
    CurrentMap().ScenarioDefeatText = "Lost.";
    StartBattle();
    Finish(EndGameResults::DEFEAT);
    EXPECT_EQ(germany->XP, 0);
    EXPECT_EQ(end->story(), "Lost.");
    EXPECT_EQ(end->nextScenarios(), QStringList{"Retreat"});
}

TEST_F(Reports, TimePlayedTakesTheShortestForm)
{
    // Milliseconds are cut, not rounded: 59,999 is still 59 seconds.
    EXPECT_EQ(EndPanel::FormatTimePlayed(59'999), "59 seconds");
    EXPECT_EQ(EndPanel::FormatTimePlayed(65'000), "01min 05s");
    // Hours do not turn into days: 90,000,000 ms are 25 hours.
    EXPECT_EQ(EndPanel::FormatTimePlayed(90'000'000), "25h 00min 00s");
    // Each language writes its own units.
    LocalizationManager::activeLocale = Locale_Base::Build(GameLanguages::RU);
    EXPECT_EQ(EndPanel::FormatTimePlayed(59'999), "59 сек.");
    EXPECT_EQ(EndPanel::FormatTimePlayed(3'723'000), "1ч 02мин 03с");
    // The locale is static and would otherwise outlive this test.
    LocalizationManager::activeLocale.reset();
}

TEST_F(Reports, TablesCountAndSort)
{
    StartBattle();
    EXPECT_FALSE(summary->IsShown());
    germany->TurnMoneySpent = -40;
    EndTurn();
    ASSERT_TRUE(summary->IsShown());
    // Spending is kept as a negative change of money and shown with the sign turned round.
    EXPECT_EQ(summary->rows[0].moneySpentText, "+40");

    germany->TotalUnitsDestroyed = 2;
    germany->TotalUnitsLost = 3;
    poland->TotalUnitsDestroyed = 7;
    Finish(EndGameResults::VICTORY);
    end->GenerateEndOfGameStatistics("Units ratio");
    // 2 destroyed to 3 lost is 0.666, cut to two places.
    EXPECT_EQ(end->rows[0].ratioText, "0.66");
    // Asking for the same column again reverses the order, which brings Poland to the top. It has
    // 7 destroyed and no losses set here, and its ratio is shown as plain 7 with no division by
    // zero.
    end->GenerateEndOfGameStatistics("Units ratio");
    EXPECT_EQ(end->rows[0].ratioText, "7");
}

TEST_F(Reports, ObjectivesAreTheViewersEvenInTheEnemysTurn)
{
    poland->IsComputer = true;
    AddUnit(*germany, 1, 1).Name = "Convoy";
    CurrentMap().listOfUnitsThatNeedToBeKilled.insert(germany->ListOfUnits[0], false);
    CurrentMap().NumberOfTurnsToWin = 20;
    StartBattle();

    const auto warning = std::make_shared<Event>(1);
    warning->Group = germany->Country;
    warning->CheckType = CheckTypes::VPS_LOSSES;
    // The first tile lies outside the five columns of the map and has to be left out of the text;
    // the second is Berlin.
    warning->VPsToBeLost = std::vector<Coordinates>{{99, 0}, {0, 0}};
    warning->EventActions = std::vector{std::make_shared<EventAction>()};
    warning->EventActions[0]->Type = ActionTypes::CAPITULATION;
    warning->EventActions[0]->TargetPlayerName1 = germany->Name;
    CurrentMap().Events.push_back(warning);
    At(0, 0).CityName = "Berlin";
    // The turn is now Poland's, yet the text must still speak to Germany, whose convoy is to be
    // protected.
    Turns::currPlayer = poland;

    objectives->ManageObjectivesPanel();
    // Twenty turns to win read as "before turn: 21".
    EXPECT_EQ(objectives->description().toStdString(),
              "Do either of the following before turn: 21\n\n\nOR\n\n- Capture all major victory points.\n\nOR\n\n"
              "- Protect the following units: \n- Convoy\n\n"
              "Losing these tiles will result in the capitulation of your nation:\n- Berlin  (0, 0)");
    EXPECT_EQ(BoardMarkers::instance->objectives.size(), 2u);
    // The same call closes the panel again, and its markers go with it.
    objectives->ManageObjectivesPanel();
    EXPECT_TRUE(BoardMarkers::instance->objectives.empty());
}
} // namespace
