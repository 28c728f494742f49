/*
 * Starts battles on small hand-made boards and checks what the start does to players, hexes and
 * settings. Each test arranges the board first, lets StartBattle or OpenBattle act on it, and then
 * reads the shared game state. The last two turn to the checks themselves: the state hash, the
 * search for broken links and the comparison of a game with its save.
 */
#include "battlefield/game_checks.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "model/menu_state.h"
#include "support/battle_test.h"

#include <QFile>

using BoardSetUp = BattleTest;

TEST_F(BoardSetUp, ANewGameGetsItsStartWhichALoadedOneDoesNotRepeat)
{
    // Rows are drawn from the top down while y counts from the bottom, so the C in the last row is
    // (6, 0) and the one in the first is (0, 2).
    DrawMap({"C.....t", "......~", "......C"});
    GiveVP(*germany, 0, 2);
    GiveVP(*poland, 6, 0).PrimaryObjective = true;
    Unit& garrison = AddUnit(*germany, 0, 2);
    const Unit& passenger = AddUnit(*poland, 6, 1);
    poland->MoneyAmount = 1000;
    poland->IncomeModifier = 15;
    OpenBattle();

    EXPECT_TRUE(InterfaceState::isUIOpen);
    EXPECT_EQ(Turns::currPlayer, germany);
    EXPECT_TRUE(germany->IsAtWarWith(*poland));
    EXPECT_EQ(poland->MoneyAmount, 1500);
    EXPECT_EQ(garrison.AsleepState, AsleepStates::SLEEP);
    EXPECT_TRUE(passenger.IsOnBoat && passenger.IsBoat());
    EXPECT_EQ(MapGO::numberOfMajorVP, 1);
    EXPECT_EQ(At(6, 0).OriginalCountryOwner, poland->Country);
    ExpectSoundGame();

    // The start put the garrison to sleep, so waking it before the save shows whether loading runs
    // the start again; the money must likewise stay at 1500.
    garrison.AsleepState = AsleepStates::NONE;
    poland->ManpowerAvailable = 7;
    SaveAndReload();
    EXPECT_EQ(poland->MoneyAmount, 1500);
    EXPECT_EQ(poland->ManpowerAvailable, 7);
    EXPECT_EQ(At(0, 2).GroundUnit->AsleepState, AsleepStates::NONE);
    ExpectSoundGame();
}

TEST_F(BoardSetUp, ASaveWithoutACurrentPlayerGoesOnAfterTheLastToPlay)
{
    NewMap(2, 2).BackUpPlayerPlaying = germany->Name;
    // With this flag set, the start reads the saved name as the last to play, so Germany's name
    // hands the turn to Poland.
    MenuState::isLoadedGame = true;
    StartBattle();
    EXPECT_EQ(Turns::currPlayer, poland);
    EXPECT_EQ(Turns::humanPlayer, poland);
}

TEST_F(BoardSetUp, TheComputerWaitsForTheStartButton)
{
    NewMap(2, 2);
    germany->IsComputer = poland->IsComputer = true;
    OpenBattle();
    EXPECT_TRUE(MapGO::IsAIOnly);
    EXPECT_EQ(Turns::humanPlayer, nullptr);
    EXPECT_FALSE(AIState::startTurn);
    MapGO::instance->StartScenario();
    EXPECT_TRUE(AIState::startTurn);
}

TEST_F(BoardSetUp, TheNextScenarioOfACampaignGetsTheCoreUnitsAndIsSavedUnderASafeName)
{
    // Under Saves/ the raw name would climb one folder and end as Case White.sav in the data
    // folder, the very file that the last check looks for.
    NewMap(2, 2).ScenarioName = "../Case White";
    const auto veteran = std::make_shared<Player>(*germany);
    veteran->Rank = 4;
    AddReserve(*veteran).IsCoreUnit = true;
    // This reserve is no core unit and must stay behind, which is why one unit of two is expected.
    AddReserve(*veteran);
    MenuState::listOfPlayersToBeSavedBetweenCampaign.push_back(veteran);
    MapGO::INeedToMakeABackupOfTheCampaign = true;
    Files::MakeFolder(Files::DataPath(kSavesFolder));
    StartBattle();

    EXPECT_EQ(germany->Rank, 4);
    EXPECT_EQ(germany->ListOfUnits.size(), 1u);
    EXPECT_TRUE(MenuState::listOfPlayersToBeSavedBetweenCampaign.IsNull());
    EXPECT_TRUE(QFile::exists(Files::DataPath("Saves/" + Files::ToPlainName("../Case White") + ".sav")));
    EXPECT_FALSE(QFile::exists(Files::DataPath("Case White.sav")));
    ExpectSoundGame();
}

TEST_F(BoardSetUp, QuittingALockedGameKeepsThePlayersOwnRules)
{
    NewMap(2, 2);
    rules.IsFogOfWar = true;
    GameData::GetInstance().gameSettings = {.saveLocked = true, .fogOfWarON = false};
    StartBattle();
    EXPECT_FALSE(rules.IsFogOfWar);
    Scenes::NotifyAppQuit();
    PlayerSettings::Load();
    EXPECT_TRUE(rules.IsFogOfWar);
}

TEST_F(BoardSetUp, HarboursThatLeadToTheEnemyAreMarkedAndUnitsFaceHim)
{
    // The land at column 3 cuts the water in two: harbour 0 opens on columns 1 and 2 alone, while
    // harbours 4 and 8 share columns 5 to 7.
    DrawMap({"H~~.H~~~H"});
    GiveVP(*germany, 0, 0);
    GiveVP(*germany, 4, 0);
    GiveVP(*poland, 8, 0);
    Unit& unit = AddUnit(*germany, 4, 0);
    unit.AllowedRotation = AllowedRotations::LEFT_RIGHT;
    StartBattle();
    EXPECT_FALSE(At(0, 0).isValidHarbourForAI);
    EXPECT_TRUE(At(4, 0).isValidHarbourForAI);
    EXPECT_TRUE(At(8, 0).isValidHarbourForAI);
    EXPECT_EQ(unit.FacingRotation, FacingRotations::EAST);
}

TEST_F(BoardSetUp, TheChecksNoticeABrokenLinkAndAChangeButNotTheClock)
{
    NewMap(3, 3);
    Unit& unit = AddUnit(*germany, 1, 1);
    StartBattle();
    const QByteArray before = HashGameState();
    CurrentMap().timePlayed += 1000;
    EXPECT_EQ(HashGameState(), before);
    --unit.CurrHP;
    EXPECT_NE(HashGameState(), before);

    ExpectSoundGame();
    // One unit now stands on two hexes, so this has to come after the check for a sound game.
    At(0, 0).GroundUnit = At(1, 1).GroundUnit;
    EXPECT_FALSE(FindBrokenInvariants().empty());
}

TEST_F(BoardSetUp, AGameThatTheDoorWouldMendDoesNotReadBackAsWritten)
{
    NewMap(3, 3);
    AddUnit(*germany, 1, 1);
    StartBattle();
    EXPECT_EQ(FindSaveDifference().toStdString(), "");
    At(0, 0).GroundUnit = At(1, 1).GroundUnit;
    EXPECT_THAT(FindSaveDifference().toStdString(), testing::HasSubstr("map.TilesTable"));
}
