/*
 * Scripts events onto a small battle between Germany and Poland and checks what their actions do
 * to money, ownership, sides and units. A test puts an event on the current map with AddEvent and
 * hangs actions on it with AddAction. It then either hands the event straight to
 * ProcessSingleEvent through Fire, without waiting for its trigger, or lets ended turns, a
 * declared war or a moving unit set it off. PlayRound serves the tests in which an event has to
 * fall due by itself.
 */
#include "battlefield/game_checks.h"
#include "support/battle_test.h"
#include "support/mirror_check.h"

namespace {

using enum ActionTypes;

class ScenarioEvents : public BattleTest {
protected:
    ScenarioEvents()
    {
        // The strings run from the top row down, so the last one is y = 0. Its C at 0, 5, 7 and 11
        // and the first string's C at 0 and 10 are the six points handed out below.
        DrawMap({"C.........C.", //
                 "............", //
                 "C....C.C...C"});
        GiveVP(*germany, 0, 0);
        GiveVP(*germany, 0, 2);
        for (const auto& [x, y] : {std::pair{5, 0}, {7, 0}, {11, 0}, {10, 2}})
            GiveVP(*poland, x, y);
    }

    // Due at every new round.
    static Event& AddEvent(CheckTypes p_trigger = CheckTypes::TURN_COUNT, int p_runs = 1)
    {
        // The list holds shared pointers, so the returned reference stays good while more events
        // are added, as long as this one is still on the list.
        Event& event = *CurrentMap().Events.emplace_back(std::make_shared<Event>(CurrentMap().GetNewEventID()));
        event.SetCheckType(p_trigger);
        event.MaxExecutions = event.ExecutionsLeft = p_runs;
        event.ForceHumanApplyEvent = true;
        return event;
    }

    static EventAction& AddAction(Event& p_event, ActionTypes p_type, const Player* p_side, int p_x = 0, int p_y = 0)
    {
        EventAction& action = *p_event.EventActions.emplace_back(std::make_shared<EventAction>());
        action.Type = p_type;
        // A null side gives a name that no side in the battle has, which is how a test asks for an
        // unknown target.
        action.TargetPlayerName1 = p_side ? p_side->Name : "Nobody";
        action.PosX = p_x;
        action.PosY = p_y;
        return action;
    }

    static void Fire(Event& p_event, const EventData* p_capture = nullptr)
    {
        // shared_from_this needs an event that a shared pointer already owns, as those from
        // AddEvent are. The extra owner also keeps the event alive until the call returns.
        Turns::instance->ProcessSingleEvent(p_event.shared_from_this(), p_capture);
    }

    static void PlayRound()
    {
        // The turn count is read once and turns end until it differs, so a round stays a round
        // however many sides are left in it.
        for (const int turn = CurrentMap().turnCount; CurrentMap().turnCount == turn;) {
            Turns::instance->NextTurn(true);
            Settle();
        }
    }
};

TEST_F(ScenarioEvents, RunAsOftenAsAllowedAndRetireOnceEveryActionHasSucceeded)
{
    StartBattle();
    Event& thrice = AddEvent(CheckTypes::TURN_COUNT, 3);
    thrice.CheckTurnCount = 3;
    AddAction(thrice, ADD_FIXED_INCOME, poland).MoneyAmount = 10;
    // This event and the next must not run: one has no chance, the other is for the computer only.
    // Each carries 1000, so a single run of either would show in the income.
    Event& never = AddEvent();
    never.Chance = 0;
    AddAction(never, ADD_FIXED_INCOME, poland).MoneyAmount = 1000;
    Event& barred = AddEvent();
    barred.AIonly = true;
    AddAction(barred, ADD_FIXED_INCOME, poland).MoneyAmount = 1000;

    // The battle starts at turn 1, so the first round leads to turn 2 and nothing is due. Turns 3,
    // 4 and 5 add 10 each, and at turn 6 the three runs are used up.
    for (const int income : {0, 10, 20, 30, 30}) {
        PlayRound();
        EXPECT_EQ(poland->FixedIncome, income);
    }
    // Only the event without runs left is taken off the list; the two that never ran stay.
    EXPECT_EQ(CurrentMap().Events.size(), 2u);
}

TEST_F(ScenarioEvents, MoneyWaitsForTheIncomeOnlyBetweenTurns)
{
    StartBattle();
    poland->MoneyAmount = 0;
    poland->FixedIncome = 75;
    Event& timed = AddEvent();
    AddAction(timed, ADD_MONEY, poland).MoneyAmount = 100;
    AddAction(timed, SET_FIXED_INCOME_PERCENT, poland).MoneyAmount = 50;
    Event& sudden = AddEvent(CheckTypes::UNIT_DESTROYED);
    AddAction(sudden, ADD_MONEY, poland).MoneyAmount = 7;
    Fire(timed);
    Fire(sudden);
    // The timed 100 is held back in EventMoneyToProcess, while the 7 from the event with the other
    // trigger is paid at once. Half of 75 is 37.5, and the fraction is dropped.
    EXPECT_EQ(poland->MoneyAmount, 7);
    EXPECT_EQ(poland->EventMoneyToProcess, 100);
    EXPECT_EQ(poland->FixedIncome, 37);

    Event& ruin = AddEvent();
    AddAction(ruin, RESET_INCOME, poland);
    Fire(ruin);
    CurrentMap().turnCount = 2;
    EndTurn();
    // The result is the waiting 100 alone: after RESET_INCOME neither the 7 in hand nor the 37 of
    // income is part of it.
    EXPECT_EQ(poland->MoneyAmount, 100);
}

TEST_F(ScenarioEvents, AMissingSideOrHexChangesNothing)
{
    StartBattle();
    Event& event = AddEvent(CheckTypes::TURN_COUNT, 0);
    // The range goes one past SET_TILE_NAME, so a type beyond that value is tried too. Every
    // action here has an unknown side and a hex off the map.
    for (int type = 0; type <= int(SET_TILE_NAME) + 1; ++type) {
        if (ActionTypes(type) != SHOW_MESSAGE)
            AddAction(event, ActionTypes(type), nullptr, 99, -1);
    }
    // These get a real side, so that the bad hex is what they have to cope with. The two at 3,1
    // further down have a good hex and an unknown name instead.
    for (const ActionTypes type : {SPAWN_UNIT, CHANGE_VP_OWNERSHIP, ADD_VP, REMOVE_VP, MAKE_PEACE, DECLARE_WAR})
        AddAction(event, type, poland, 99, -1);
    AddAction(event, REMOVE_PLAYER, nullptr);
    AddAction(event, SPAWN_UNIT, poland, 3, 1).UnitName = "No such unit";
    AddAction(event, SET_TILE, poland, 3, 1).TileName = "No such terrain";

    // Hashed after the actions are added, since adding them changes the game as well.
    const QByteArray before = HashGameState();
    Fire(event);
    EXPECT_EQ(HashGameState(), before);
}

TEST_F(ScenarioEvents, AWarThatDeclaresItselfEndsAndDrawsTheNeutralIn)
{
    Player& belgium = AddSide(Countries::kBelgium, Factions::kNeutral, true);
    StartBattle();
    Event& event = AddEvent(CheckTypes::WAR_DECLARATION, 5);
    event.Player1Check = germany->Name;
    // The chained assignment makes Belgium both the side the trigger watches and the target of the
    // action, so the action declares the very war that set it off.
    event.Player2Check = AddAction(event, DECLARE_WAR, germany).TargetPlayerName2 = belgium.Name;

    germany->AddWarWith(belgium, true, true);
    // Only one of the five runs is spent: the action's own declaration does not start the event
    // again.
    EXPECT_EQ(event.ExecutionsLeft, 4);
    EXPECT_EQ(belgium.Faction, Factions::kAllies);
}

TEST_F(ScenarioEvents, TheHumansEnemyCannotTurnNeutralButTheRestRunsLater)
{
    poland->IsComputer = true;
    StartBattle();
    Event& event = AddEvent();
    AddAction(event, FACTION_CHANGE, poland).TargetFactionName = Factions::kNeutral;
    AddAction(event, SET_FIXED_INCOME, poland).MoneyAmount = 9;
    Fire(event);
    // The refused faction change ends the first run before the income is reached. The second run
    // gets past it, and the war still stands.
    EXPECT_EQ(poland->FixedIncome, 0);
    Fire(event);
    EXPECT_EQ(poland->FixedIncome, 9);
    EXPECT_TRUE(germany->IsAtWarWith(*poland));
}

TEST_F(ScenarioEvents, ALimitedUnitComesOnceItsHexIsFree)
{
    Unit& blocker = AddUnit(*germany, 2, 1);
    StartBattle();
    Event& event = AddEvent();
    EventAction& spawn = AddAction(event, SPAWN_UNIT, germany, 2, 1);
    spawn.Unit = std::make_shared<Unit>(blocker);
    // With a limit of one, the attempt on the occupied hex must not count as a purchase, or the
    // second one would bring nothing.
    spawn.Unit->MaxPurchaseTime = 1;
    // Above the highest level on purpose; the unit that arrives is expected at kMaxLevel.
    spawn.UnitLevel = 9;

    Fire(event);
    EXPECT_EQ(germany->ListOfUnits.size(), 1u);
    blocker.RedeployUnit(false, false);
    Fire(event);
    ASSERT_TRUE(At(2, 1).GroundUnit);
    EXPECT_EQ(At(2, 1).GroundUnit->Lvl, Unit::kMaxLevel);
    EXPECT_TRUE(event.FullyProcessed());
    ExpectSoundGame();
}

TEST_F(ScenarioEvents, RemovingTheOpenerKeepsTurnsAndRoundsGoing)
{
    Player& italy = AddSide(Countries::kItaly, Factions::kAxis);
    Player& france = AddSide(Countries::kFrance, Factions::kAllies);
    StartBattle();
    Event& midTurn = AddEvent(CheckTypes::UNIT_DESTROYED);
    AddAction(midTurn, REMOVE_PLAYER, germany);
    AddAction(AddEvent(), REMOVE_PLAYER, poland);
    Fire(midTurn);

    // Germany goes in its own turn and Poland at the start of round 2. From then on Italy opens
    // the rounds, so the count must still rise although the side that opened the battle is gone.
    for (const auto& [side, turn] :
         {std::pair{poland, 1}, {&italy, 1}, {&france, 1}, {&italy, 2}, {&france, 2}, {&italy, 3}}) {
        EndTurn();
        EXPECT_EQ(Turns::currPlayer->Name, side->Name);
        EXPECT_EQ(CurrentMap().turnCount, turn);
    }
}

TEST_F(ScenarioEvents, LosingOneListedPointCapitulatesAndConquestsGoHome)
{
    Player& hungary = AddSide(Countries::kHungary, Factions::kNeutral, true);
    AddUnit(*germany, 4, 0);
    AddUnit(*poland, 9, 1);
    StartBattle();
    At(7, 0).OriginalCountryOwner = hungary.Country;
    Event& event = AddEvent(CheckTypes::VPS_LOSSES_ONE_OF);
    event.VPsToBeLost = std::vector<Coordinates>{{5, 0}, {11, 0}};
    AddAction(event, CAPITULATION, poland);

    Click(4, 0);
    Click(5, 0);
    // No unit went near 11,0: taking 5,0 alone meets the trigger, and the capitulation hands over
    // the rest. The point at 7,0 returns to Hungary, its original owner, instead of the victor.
    EXPECT_EQ(At(11, 0).ownerPlayer, germany);
    EXPECT_EQ(At(7, 0).ownerPlayer, &hungary);
    EXPECT_TRUE(poland->ListOfUnits.empty());
    ExpectSoundGame();
}

// The scenario's title, and the one that older saves of it carry.
class TheFallOfFrance : public ScenarioEvents, public testing::WithParamInterface<const char*> {};

TEST_P(TheFallOfFrance, MakesVichy)
{
    // A new map takes the place of the one drawn by the constructor, so the points are given out
    // again, up to the far corner at 99,104.
    Map& map = NewMap(100, 105);
    map.ScenarioName = GetParam();
    rules.ISHistoricalFocus = true;
    Player& france = AddSide(Countries::kFrance, Factions::kAllies, true);
    GiveVP(*germany, 99, 104);
    for (const auto& [x, y] : {std::pair{32, 37}, {88, 88}, {90, 102}})
        GiveVP(france, x, y);
    Unit& garrison = AddUnit(france, 32, 37);
    StartBattle();
    Event& event = AddEvent(CheckTypes::VP_LOSS);
    AddAction(event, CAPITULATION, &france);

    // Fire skips the capture that would normally supply this data, so the two sides are named by
    // hand.
    const EventData capture{germany, &france};
    Fire(event, &capture);
    const Player* vichy = GameData::GetInstance().listOfPlayers.back().get();
    EXPECT_EQ(At(32, 37).ownerPlayer, vichy);
    EXPECT_EQ(At(32, 37).OriginalCountryOwner, Countries::kVichyFrance);
    EXPECT_EQ(garrison.OwnerPlayer, vichy);
    EXPECT_EQ(At(88, 88).ownerPlayer, germany);
    EXPECT_EQ(At(90, 102).ownerPlayer, germany);
    EXPECT_EQ(map.Events.size(), 1u);
    // Some of the work is left to the scheduler, so its clock has to run before the last event on
    // the list is examined.
    Scheduler::RunFor(1.1);
    EXPECT_TRUE(map.Events.back()->Name.endsWith("Vichy France") && map.Events.back()->IsEventReady(true));
    ExpectSoundGame();
}
INSTANTIATE_TEST_SUITE_P(Europe1939, TheFallOfFrance,
                         testing::Values("Europe: 1 September 1939", "Europe : 1st September 1939"));

TEST_F(ScenarioEvents, OtherMembersHearOfEverythingThatEventsDo)
{
    MirrorCheck room;
    AddRealUnit("Infantry", *poland, 5, 0);
    AddRealUnit("Infantry", *poland, 9, 1);
    StartBattle();
    Event& first = AddEvent();
    AddAction(first, ADD_MONEY, germany).MoneyAmount = 300;
    AddAction(first, SET_FIXED_INCOME, poland).MoneyAmount = 55;
    AddAction(first, CHANGE_VP_OWNERSHIP, germany, 5, 0);
    AddAction(first, ADD_VP, germany, 2, 2);
    AddAction(first, REMOVE_VP, poland, 7, 0);
    AddAction(first, DESTROY_TILE, nullptr, 11, 0);
    AddAction(first, SET_TILE_NAME, nullptr, 0, 0).CityName = "Stettin";
    EventAction& terrain = AddAction(first, SET_TILE, nullptr, 3, 1);
    terrain.TileName = "Marsh";
    terrain.TileSeason = Seasons::kSummer;
    for (const ActionTypes type : {SPAWN_UNIT, ADD_UNIT_RESERVE}) {
        EventAction& unit = AddAction(first, type, germany, 1, 1);
        unit.UnitName = "Infantry";
        unit.UnitCountry = germany->Country;
    }
    Event& second = AddEvent();
    // Due a turn after the first event, so the capitulation meets a Poland that the first event
    // has already changed.
    second.CheckTurnCount = 3;
    AddAction(second, CAPITULATION, poland);
    EventAction& newcomer = AddAction(second, ADD_PLAYER, nullptr);
    newcomer.TargetCountryName = Countries::kSlovakia;
    newcomer.TargetFactionName = Factions::kAxis;
    newcomer.PlayerIndex = 200;

    room.StartRecording();
    // The rounds lead to turns 2, 3 and 4: the first event runs, then the second, and then one
    // more round is played with the sides that result.
    for (int round = 0; round < 3; ++round)
        PlayRound();
    EXPECT_TRUE(CurrentMap().Events.empty());
    EXPECT_EQ(At(3, 1).enumType, TileTypes::MARSH);
    // One unit is spawned on the board and the other waits in the reserve; both count in the list.
    EXPECT_EQ(germany->ListOfUnits.size(), 2u);
    EXPECT_EQ(poland->Country, Countries::kNeutral);
    room.ExpectGuestToKeepInStep([&] { StartBattle(); });
}

} // namespace
