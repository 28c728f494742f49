/*
 * Ends turns in a two-sided battle and checks what the change of side and the change of round do
 * to money, calendar, units, weather, research, policies, truces, partisans and saves. EndTurn
 * passes play to the other side, and two of them make a round, which PlayRounds counts by the
 * map's turn number. Where a test needs the state in the middle of a hand-over, it calls
 * Turns::NextTurn itself. Many values are set after StartBattle, so that they are in place just
 * before the turn under test.
 */
#include "engine/files.h"
#include "localisation/localization_manager.h"
#include "model/notification.h"
#include "support/battle_test.h"
#include "support/mirror_check.h"
#include "support/recording_room.h"
#include "turns/round_weather.h"

#include <QDir>

namespace {

class TurnSequence : public BattleTest {
protected:
    TurnSequence()
    {
        // The last string is y = 0, so the A is at 0,0 and the two C are at 0,2 and 11,2. The map
        // has 48 hexes, which the winter test counts.
        DrawMap({"............", //
                 "C..........C", //
                 "............", //
                 "A..........."});
        GiveVP(*germany, 0, 2);
        GiveVP(*germany, 0, 0);
        GiveVP(*poland, 11, 2);
    }

    static void PlayRounds(int p_rounds)
    {
        // The target is fixed before the first turn ends. Called in the middle of a round, this
        // plays only what is left of that round and then the others.
        for (const int until = CurrentMap().turnCount + p_rounds; CurrentMap().turnCount < until;)
            EndTurn();
    }

    static void Adopt(Player& p_side, Policies::Type p_type)
    {
        p_side.ListActivePolicies.emplace_back(std::make_shared<Policy>())->Type = p_type;
    }

    // Lists plain files of this one folder, not of those below or above it. A folder that does not
    // exist yet gives an empty list.
    static QStringList Saves() { return QDir(Files::DataPath(kSavesFolder)).entryList(QDir::Files); }
};

TEST_F(TurnSequence, ARoundAdvancesTheCalendarAndPaysEachSideOnce)
{
    CurrentMap().NumberOfDaysThatGoesByPerTurn = 3;
    CurrentMap().NumberOfTurnsToWin = 20;
    At(0, 2).MoneyProductionPerTurn = At(0, 2).OccupiedMoneyProductionPerTurn = 40;
    StartBattle();
    // Expected back unchanged a round later, so the count stops at 254 instead of going on to 255.
    At(0, 2).NumberOfTurnsSinceVPGotCaptured = 254;
    const int before = germany->MoneyAmount;

    EndTurn();
    EXPECT_EQ(Turns::currPlayer, poland);
    EXPECT_EQ(CurrentMap().BackUpPlayerPlaying, germany->Name);
    EXPECT_EQ(Turns::instance->turnNumber, "1 / 20");

    EndTurn();
    EXPECT_EQ(Turns::instance->turnNumber, "2 / 20");
    // The battle starts on 1 September and a round takes 3 days. Moving the date at each side's
    // turn would give the 7th.
    EXPECT_EQ(CurrentMap().Date, DateTime(1939, 9, 4));
    EXPECT_EQ(At(0, 2).NumberOfTurnsSinceVPGotCaptured, 254);
    const int paid = before + germany->CalculateTurnIncome();
    // Without an income above zero, the next check would hold even if nothing had been paid.
    EXPECT_GT(paid, before);
    EXPECT_EQ(germany->MoneyAmount, paid);

    // Loading must not pay the income of the current turn a second time.
    SaveAndReload();
    EXPECT_EQ(germany->MoneyAmount, paid);
    ExpectSoundGame();
}

TEST_F(TurnSequence, TheButtonAsksThenWalksWaypointsAndEndsTheTurnOnce)
{
    rules.TechTree = false;
    Unit& unit = AddUnit(*germany, 1, 3);
    AddReserve(*germany);
    StartBattle();
    unit.Waypoints.push_back({4, 3});
    QString question;
    std::function<void()> yes;
    // The answer is kept instead of being given at once, so the test can tell whether the question
    // came up and choose when to agree.
    On(&BoardEvents::ConfirmationRequested, [&](const QString& p_text, const auto& p_onYes) {
        question = p_text;
        yes = p_onYes;
    });

    // With a panel open the button does nothing, not even ask, so the callback is still empty
    // afterwards.
    InterfaceState::isUIOpen = true;
    Turns::instance->ButtonNextTurn();
    EXPECT_FALSE(yes);
    InterfaceState::isUIOpen = false;
    Turns::instance->ButtonNextTurn();
    ASSERT_TRUE(yes);
    EXPECT_EQ(question, LocalizationManager::Translate("info-end turn units available"));

    yes();
    Settle();
    EXPECT_EQ(At(4, 3).GroundUnit.get(), &unit);
    // With two sides, ending the turn twice would bring Germany back.
    EXPECT_EQ(Turns::currPlayer, poland);
}

TEST_F(TurnSequence, ParkedPlanesBurnFuelAwayFromAirfields)
{
    Unit& home = AddUnit(*germany, 1, 0, UnitType::kPlane, UnitFilter::kFighter);
    Unit& away = AddUnit(*germany, 3, 0, UnitType::kPlane, UnitFilter::kFighter);
    Unit& enemy = AddUnit(*poland, 8, 0, UnitType::kPlane, UnitFilter::kFighter);
    StartBattle();
    EndTurn();
    // The first plane stands beside the A at 0,0 and keeps its 40. The second is three hexes away
    // and loses 1. The Polish one is just as far from it, but its own side's turn has not ended
    // yet.
    EXPECT_EQ(home.CurrAutonomy, 40);
    EXPECT_EQ(away.CurrAutonomy, 39);
    EXPECT_EQ(enemy.CurrAutonomy, 40);
}

TEST_F(TurnSequence, TrespassersAndTroopsOnThawedIceGoToTheReserveForTwoTurns)
{
    Unit& abroad = AddUnit(*germany, 9, 3);
    Unit& onIce = AddUnit(*germany, 2, 3);
    Unit& atHome = AddUnit(*germany, 2, 1);
    StartBattle();
    // The hex can freeze, but the battle is in early September, so the unit on it has no ice to
    // stand on.
    At(2, 3).CanFreezeInWinter = true;
    // Peace turns the unit at 9,3, close to the Polish point, into a trespasser.
    germany->RemoveWarWith(*poland, false);

    PlayRounds(1);
    EXPECT_TRUE(abroad.IsReserve && onIce.IsReserve && !atHome.IsReserve);
    EXPECT_EQ(abroad.TurnToProduce, 2);
    ExpectSoundGame();
    // One round more than the two turns that are left, so the count has to stop at 0.
    PlayRounds(3);
    EXPECT_EQ(abroad.TurnToProduce, 0);
}

TEST_F(TurnSequence, BadWeatherSparesTheFirstTurnInfantryAndGarrisons)
{
    rules.IsWeather = rules.IsWeatherParticles = true;
    // Every chance is 100, so rain is certain wherever it is allowed, and a dry first turn cannot
    // be luck.
    std::ranges::fill(CurrentMap().WeatherChanceTable, 100);
    Unit& tank = AddUnit(*germany, 3, 3, UnitType::kTank, UnitFilter::kTank);
    Unit& garrison = AddUnit(*germany, 0, 2);
    StartBattle();
    EXPECT_FALSE(Turns::isRaining);

    PlayRounds(1);
    // The tank ends one short of the garrison on both counts: 5 against 6 and 39 against 40. The
    // garrison is infantry and stands on the German point at 0,2.
    EXPECT_EQ(tank.CurrMP, 5);
    EXPECT_EQ(tank.CurrAutonomy, 39);
    EXPECT_EQ(garrison.CurrMP, 6);
    EXPECT_EQ(garrison.CurrAutonomy, 40);
    // The boundary is between these two: 50 still shows rain and 51 no longer does.
    EXPECT_EQ(GetShownPrecipitation(50), Precipitation::Rain);
    EXPECT_EQ(GetShownPrecipitation(51), Precipitation::None);
}

TEST_F(TurnSequence, WinterCreepsOverTheMapAndKeepsTheScenariosIncomes)
{
    AddRealUnit("Infantry", *germany, 1, 1);
    rules.InstantSeasonChange = false;
    Map& map = CurrentMap();
    map.AllowSnowInWinter = true;
    // With one day per turn, the round ends on 15 November, the day on which winter is expected to
    // set in.
    map.Date = DateTime(1939, 11, 14);
    map.NumberOfDaysThatGoesByPerTurn = 1;
    At(0, 2).EditorOverwrite_income = 777;
    At(5, 0).SeasonNeverChanges = true;
    StartBattle();
    const auto countWinter = [&] { return std::ranges::count(map.TilesTable, TileSeason::WINTER, &Tile::enumSeason); };

    EndTurn();
    // Called directly to catch the map before the scheduler has run: no hex has changed yet, and a
    // single step then changes just one.
    Turns::instance->NextTurn(true);
    EXPECT_EQ(countWinter(), 0);
    Scheduler::Step();
    EXPECT_EQ(countWinter(), 1);
    Scheduler::RunFor(2);
    // All 48 hexes but the one at 5,0, whose season never changes.
    EXPECT_EQ(countWinter(), 47);
    // The scenario's own income has to survive the change of the hex to winter.
    EXPECT_EQ(At(0, 2).MoneyProductionPerTurn, 777);
}

TEST_F(TurnSequence, PoliciesThatCannotBePaidAreDroppedAndRuinsAreRebuilt)
{
    rules.Policies = true;
    StartBattle();
    for (const auto policy :
         {Policies::Army_training, Policies::Mutual_Support_Pact, Policies::War_economy, Policies::Efficient_workers})
        Adopt(*germany, policy);
    // With no points in hand, the upkeep cannot be met: War_economy is dropped,
    // Mutual_Support_Pact stays, and the balance does not fall below 0.
    germany->HighCommandPoints = poland->HighCommandPoints = 0;
    At(0, 2).Name = "City destroyed";
    At(0, 2).NumberOfTurnsAtLowProd = 3;

    PlayRounds(1);
    EXPECT_TRUE(germany->HasActivePolicy(Policies::Mutual_Support_Pact));
    EXPECT_FALSE(germany->HasActivePolicy(Policies::War_economy));
    EXPECT_EQ(germany->HighCommandPoints, 0);
    // Falls from 3 to 1 in the first round and runs out in the second, when the city gets its
    // plain name back.
    EXPECT_EQ(At(0, 2).NumberOfTurnsAtLowProd, 1);
    PlayRounds(1);
    EXPECT_EQ(poland->HighCommandPoints, 5);
    EXPECT_EQ(At(0, 2).Name, "City");
}

TEST_F(TurnSequence, OnlyMarkedUnitsAreResupplied)
{
    Unit& marked = AddUnit(*germany, 1, 2);
    Unit& other = AddUnit(*germany, 1, 3);
    StartBattle();
    // Enough for both units, so that only the missing mark explains why the second one gets
    // nothing.
    germany->MoneyAmount = 5000;
    marked.AutoSupplies = true;
    marked.CurrAmmo = other.CurrAmmo = 1;
    PlayRounds(1);
    EXPECT_GT(marked.CurrAmmo, 1);
    EXPECT_EQ(other.CurrAmmo, 1);
}

TEST_F(TurnSequence, ResearchGoesByDateAndKind)
{
    struct Case {
        const char* name;
        int year;
        int month;
        bool isPrototypeShip;
        float progress;
    };
    // Measured from September 1939, where a kind that is due gains 0.2. March 1937 is 30 months
    // behind and gains 0.5, or 0.01 more a month; September 1942 is 36 months ahead and gains
    // 0.11, or 0.0025 less a month. By that reckoning 1930 would pass 1 and 1950 would drop below
    // zero, so the results are held at 1 and at 0.02.
    const Case cases[] = {{"old", 1930, 1, false, 1},        {"older", 1920, 1, false, 1},
                          {"due", 1939, 9, false, 0.2f},     {"late", 1937, 3, false, 0.5f},
                          {"ahead", 1942, 9, false, 0.11f},  {"far ahead", 1950, 1, false, 0.02f},
                          {"new ship", 1939, 9, true, 0.05f}};
    rules.TechTree = true;
    StartBattle();
    for (const Case& each : cases) {
        Unit& kind = *MapGO::instance->listOfAllUnits.emplace_back(std::make_shared<Unit>());
        kind.Name = each.name;
        kind.Country = poland->Country;
        kind.ProductionYear = int16_t(each.year);
        kind.ProductionMonth = uint8_t(each.month);
        kind.IsPrototype = each.isPrototypeShip;
        kind.FilterType = each.isPrototypeShip ? UnitFilter::kBoat : UnitFilter::kTank;
        poland->CurrentUnitsResearch[each.name] = 0;
    }
    const int points = poland->NumberOfAvailableResearchPoints;

    EndTurn();
    // A kind missing from the table reads as 1, which suits a finished one and fails the check for
    // any other.
    for (const Case& each : cases)
        EXPECT_NEAR(poland->CurrentUnitsResearch.ValueOr(each.name, 1), each.progress, 1e-6) << each.name;
    EXPECT_TRUE(poland->HasResearched("old") && poland->HasResearched("older"));
    EXPECT_EQ(poland->NumberOfAvailableResearchPoints, points + 2);
    ASSERT_EQ(Turns::instance->shownNotifications.size(), 2u);
    EXPECT_EQ(Turns::instance->shownNotifications[0]->UnitResearchedFilterType, UnitFilter::kTank);
    EndTurn();
    EXPECT_TRUE(CurrentMap().Notifications.empty());
}

TEST_F(TurnSequence, ATruceEndsForBothSidesTogether)
{
    StartBattle();
    // Each side keeps its own count, so both are set, and both must be gone after the same round.
    germany->Truces[poland->Name] = poland->Truces[germany->Name] = 2;
    PlayRounds(1);
    EXPECT_TRUE(poland->HasTruceWith(*germany));
    PlayRounds(1);
    EXPECT_TRUE(germany->Truces.empty() && poland->Truces.empty());
}

TEST_F(TurnSequence, PartisansRiseInOccupiedCountryAndLeaveNoUnitSelected)
{
    AddRealUnit("Infantry", *germany, 1, 1);
    rules.Partisans = true;
    CurrentMap().Date = DateTime(1942, 6, 1);
    for (int x = 1; x <= 5; ++x)
        GiveVP(*germany, x, 0);
    StartBattle();
    for (int x = 1; x <= 5; ++x) {
        At(x, 0).OriginalCountryOwner = poland->Country;
        At(x, 0).NumberOfTurnsSinceVPGotCaptured = 30;
    }

    // Losses this high are expected to keep partisans away altogether, so ten rounds pass without
    // one.
    poland->NumberOfPartisansLost = 25;
    PlayRounds(10);
    EXPECT_TRUE(poland->ListOfUnits.empty());
    poland->NumberOfPartisansLost = 0;
    // Whether partisans rise in a given round is left to chance, hence up to 50 tries. The loop
    // stops after the first round that brings any, and that round must have brought exactly one.
    for (int round = 0; round < 50 && poland->ListOfUnits.empty(); ++round)
        PlayRounds(1);
    ASSERT_EQ(poland->ListOfUnits.size(), 1u);
    EXPECT_TRUE(poland->ListOfUnits[0]->IsPartisans && poland->ListOfUnits[0]->IsOnBoard());
    EXPECT_FALSE(DeploymentState::selectedUnit);
    ExpectSoundGame();
}

TEST_F(TurnSequence, PartisansThatTheHostRaisesAsATurnEndsCountAlikeForTheOthers)
{
    AddRealUnit("Infantry", *germany, 1, 1);
    rules.Partisans = true;
    CurrentMap().Date = DateTime(1942, 6, 1);
    for (int x = 1; x <= 5; ++x) {
        GiveVP(*germany, x, 0);
        At(x, 0).OriginalCountryOwner = poland->Country;
        At(x, 0).NumberOfTurnsSinceVPGotCaptured = 30;
    }
    MirrorCheck room;
    StartBattle();
    room.StartRecording();
    for (int round = 0; round < 50 && poland->ListOfUnits.empty(); ++round)
        PlayRounds(1);
    // Without a partisan on the board, the comparison below would prove nothing about them.
    ASSERT_FALSE(poland->ListOfUnits.empty());
    PlayRounds(1);
    room.ExpectGuestToKeepInStep([this] { StartBattle(); });
}

TEST_F(TurnSequence, TheHandOverTakesAPasswordAndThenAsksForIt)
{
    StartBattle();
    Turns& turns = *Turns::instance;
    turns.NextTurn(true);
    EXPECT_TRUE(turns.endTurn_Panel.isShown && InterfaceState::isUIOpen);
    EXPECT_EQ(turns.endTurn_Panel.country, poland->Country);
    // Poland has no password yet, so the first word given is accepted and becomes its password.
    EXPECT_TRUE(turns.CloseEndTurnPanel("eagle"));
    EndTurn();

    turns.NextTurn(true);
    SaveAndReload();
    // Turns::instance is read afresh after the reload instead of through the earlier reference.
    // The open panel and the password must both have come through the save.
    EXPECT_FALSE(Turns::instance->CloseEndTurnPanel("hawk"));
    EXPECT_TRUE(InterfaceState::isUIOpen);
    EXPECT_TRUE(Turns::instance->CloseEndTurnPanel("eagle"));
    EXPECT_FALSE(InterfaceState::isUIOpen || GameData::GetInstance().endOfTurnPanelOpen);
}

// A member whose connection drops plays on alone until it is back and is handed the host's game. Its own stays a
// room's, with no hot-seat hand-over between its sides, which would stay marked in the game.
TEST_F(TurnSequence, ABattleOfARoomHasNoHandOverWhileItsConnectionIsDown)
{
    RecordingRoom room;
    StartBattle();
    room.isJoined = false;
    TurnState::NoteWhetherRealtime();
    Turns& turns = *Turns::instance;
    turns.NextTurn(true);
    EXPECT_EQ(TurnState::currPlayer, poland);
    EXPECT_FALSE(turns.endTurn_Panel.isShown || GameData::GetInstance().endOfTurnPanelOpen);
}

TEST_F(TurnSequence, AutosavesGoRoundTheirRing)
{
    rules.AutosavesAmount = 2;
    rules.AutosavesFrequency = 3;
    StartBattle();
    // The battle starts at turn 1, so this leads to turn 2, the next call to turn 3 with the first
    // save, and the last to turn 9. Turns 6 and 9 save again, but the ring holds two files.
    PlayRounds(1);
    EXPECT_EQ(Saves().size(), 0);
    PlayRounds(1);
    EXPECT_EQ(Saves().size(), 1);
    PlayRounds(6);
    EXPECT_EQ(Saves().size(), 2);
}

TEST_F(TurnSequence, AMailedTurnIsSavedInsideTheSavesFolderWhateverTheCountry)
{
    GameData::GetInstance().offlinePBEM = true;
    StartBattle();
    // As part of a path, this name would climb out of the folder, and the file would then be
    // absent from Saves().
    poland->Country = "../Poland";
    EndTurn();
    ASSERT_EQ(Saves().size(), 1);
    EXPECT_TRUE(Saves()[0].endsWith("Poland_1.sav"));
}

} // namespace
