/*
 * Plays the rules of capture and victory on small drawn maps. The Victory fixture gives each side
 * one unit and two towns on opposite edges; tests set rules and goals, start the battle, then
 * capture hexes or alter turn count, damage and kill marks directly. ExpectWinner puts the
 * question to the end-of-scenario check once as each human player, because the answer is stored
 * from the human's point of view in statics shared by the whole game. The last test uses the bare
 * base fixture and plays a fight through clicks, taps and turn ends.
 */
#include "model/event.h"
#include "support/battle_test.h"

class Victory : public BattleTest {
protected:
    static constexpr auto kWon = EndGameResults::VICTORY;
    static constexpr auto kLost = EndGameResults::DEFEAT;

    Victory()
    {
        DrawMap({"C.....C", "C.....C"});
        GiveVP(*germany, 0, 0);
        GiveVP(*germany, 0, 1);
        // Only (6, 0) carries a reward of 50, so a payment can be traced to that hex.
        GiveVP(*poland, 6, 0).MoneyReward = 50;
        GiveVP(*poland, 6, 1);
        attacker = &AddUnit(*germany, 3, 0);
        defender = &AddUnit(*poland, 5, 1);
    }

    // During Germany's turn.
    static std::optional<EndGameResults> OutcomeFor(Player* p_human)
    {
        Turns::humanPlayer = p_human;
        // The check is read through this flag, so a true left by an earlier question would pass
        // for an answer.
        MapGO::isOver = false;
        MapGO::CheckIfEndOfScenario();
        return MapGO::isOver ? std::optional(InterfaceState::matchResult) : std::nullopt;
    }

    // A null winner means that the battle goes on, whichever side the human plays. With germany,
    // the check must say VICTORY to Germany and DEFEAT to Poland.
    void ExpectWinner(Player* p_winner)
    {
        for (Player* side : {germany, poland})
            EXPECT_EQ(OutcomeFor(side), p_winner ? std::optional(side == p_winner ? kWon : kLost) : std::nullopt);
    }

    // The prize hangs on both Polish towns; p_trigger decides whether losing one is enough or both
    // must go.
    static void AddPrize(CheckTypes p_trigger, int p_money, const Player& p_receiver)
    {
        Event& event = *CurrentMap().Events.emplace_back(std::make_shared<Event>(CurrentMap().GetNewEventID()));
        event.CheckType = p_trigger;
        event.VPsToBeLost = std::vector<Coordinates>{{6, 0}, {6, 1}};
        EventAction& action = *event.EventActions.emplace_back(std::make_shared<EventAction>());
        action.Type = ActionTypes::ADD_MONEY;
        action.TargetPlayerName1 = p_receiver.Name;
        action.MoneyAmount = p_money;
    }

    Unit* attacker = nullptr;
    Unit* defender = nullptr;
};

TEST_F(Victory, ACapturePaysOnceAndShakesTheLoser)
{
    rules.IsMorale = true;
    // One primary objective on each side: after (6, 0) falls Germany holds both and wins, although
    // (6, 1) is still Polish.
    At(6, 0).PrimaryObjective = At(0, 0).PrimaryObjective = true;
    StartBattle();
    const int money = germany->MoneyAmount;
    const int points = germany->HighCommandPoints;

    // The same call is made twice, and only the train flag differs: a unit aboard a train takes
    // nothing.
    attacker->IsTrain = true;
    Hex(6, 0).CaptureVP(*attacker);
    EXPECT_EQ(At(6, 0).ownerPlayer, poland);
    attacker->IsTrain = false;
    Hex(6, 0).CaptureVP(*attacker);
    EXPECT_EQ(germany->MoneyAmount, money + 50);
    EXPECT_EQ(germany->HighCommandPoints, points + 3);
    EXPECT_EQ(defender->Morale, 95);
    ExpectWinner(germany);

    // Poland retakes the town, but the reward of 50 has already been paid out and is not paid
    // again.
    const int polishMoney = poland->MoneyAmount;
    Hex(6, 0).CaptureVP(*defender);
    EXPECT_EQ(At(6, 0).OwnerName, poland->Name);
    EXPECT_EQ(poland->MoneyAmount, polishMoney);
}

TEST_F(Victory, AnAllysTownIsLiberatedAlthoughScorched)
{
    rules.Policies = true;
    Player& italy = AddSide(Countries::kItaly, Factions::kAxis);
    // The town was Italian and Italy is on Germany's side, so it goes to Italy, and the captor
    // gets no reward.
    At(6, 0).OriginalCountryOwner = italy.Country;
    poland->ListActivePolicies.push_back(std::make_shared<Policy>(Policy{Policies::Scorched_earth, {}, {}}));
    StartBattle();
    const int money = germany->MoneyAmount;
    Hex(6, 0).CaptureVP(*attacker);
    EXPECT_EQ(At(6, 0).ownerPlayer, &italy);
    EXPECT_EQ(At(6, 0).NumberOfTurnsAtLowProd, 3);
    EXPECT_EQ(germany->MoneyAmount, money);
}

TEST_F(Victory, EventsFireOnTheFirstOrOnTheLastOfTheirHexes)
{
    // The amounts 1 and 10 show which event fired: 1 after the first town, 11 after both. A total
    // of 12 would mean that the first event had fired twice.
    AddPrize(CheckTypes::VPS_LOSSES_ONE_OF, 1, *poland);
    AddPrize(CheckTypes::VPS_LOSSES, 10, *poland);
    StartBattle();
    // Prize money may still be waiting to be processed, so both places are added up.
    const auto received = [&] { return poland->MoneyAmount + poland->EventMoneyToProcess; };
    const int before = received();
    Hex(6, 0).CaptureVP(*attacker);
    EXPECT_EQ(received(), before + 1);
    Hex(6, 1).CaptureVP(*attacker);
    EXPECT_EQ(received(), before + 11);
}

TEST_F(Victory, AHexToBeHeldDecidesAtTheTurnLimitWhoeverOpensTheRound)
{
    Map& map = CurrentMap();
    map.NumberOfTurnsToWin = 20;
    map.listOfVPThatNeedsToBeHeld.insert(map.TilesTable(3, 1), Factions::kAllies);
    map.listOfVPThatNeedsToBeHeld.insert(map.TilesTable(0, 0), Factions::kAxis);
    StartBattle();
    // Turn 20 of 20 is still played; the decision comes once the count is above the limit, at 21.
    map.turnCount = 20;
    ExpectWinner(nullptr);
    map.turnCount = 21;
    ExpectWinner(germany);
    Hex(0, 0).CaptureVP(*defender);
    ExpectWinner(poland);

    // A player who goes on after the end must not be stopped by the same result again.
    GameData::GetInstance().gameFinishedButContinue = true;
    ExpectWinner(nullptr);
}

TEST_F(Victory, TargetsMustFallBeforeTheTurnLimit)
{
    Map& map = CurrentMap();
    auto& targets = map.listOfUnitsThatNeedToBeKilled;
    targets.insert(defender->shared_from_this(), false);
    map.NumberOfTurnsToWin = 5;
    StartBattle();
    ExpectWinner(nullptr);
    map.turnCount = 6;
    ExpectWinner(poland);
    // Back within the limit, so that the win comes from the kill and not from the clock.
    map.turnCount = 5;
    targets[defender->shared_from_this()] = true;
    ExpectWinner(germany);

    // A limit of 0 is no limit: the count stands at 5, yet nobody has won.
    map.NumberOfTurnsToWin = 0;
    targets[defender->shared_from_this()] = false;
    targets.insert(attacker->shared_from_this(), false);
    ExpectWinner(nullptr);
    targets[attacker->shared_from_this()] = true;
    ExpectWinner(poland);
}

TEST_F(Victory, ADamageGoalCountsOnlyAgainstTheClock)
{
    Map& map = CurrentMap();
    map.NumberOfDamageToWin = 1000;
    map.DamageToWinFaction = Factions::kAxis;
    StartBattle();
    germany->TotalDamageDealt = 1000;
    ExpectWinner(nullptr);
    // The 1000 points were already reached, but they count only once a limit is set. One point
    // less leaves the battle open until turn 6, when Poland wins.
    map.NumberOfTurnsToWin = 5;
    ExpectWinner(germany);
    germany->TotalDamageDealt = 999;
    ExpectWinner(nullptr);
    map.turnCount = 6;
    ExpectWinner(poland);
}

TEST_F(Victory, RemovingAMajorVictoryPointLowersTheCountToReach)
{
    At(6, 0).PrimaryObjective = At(6, 1).PrimaryObjective = true;
    StartBattle();
    At(6, 1).IsVictoryPoint = false;
    // The battle started with two objectives, so the list is renewed before the capture is judged.
    MapGO::UpdateVpsList();
    Hex(6, 0).CaptureVP(*attacker);
    ExpectWinner(germany);
}

using HotSeat = BattleTest;

TEST_F(HotSeat, TwoHumansFightWithMouseAndFingerUntilTheLastTownFalls)
{
    DrawMap({".......", "C.....C", "......."});
    GiveVP(*germany, 0, 1);
    GiveVP(*poland, 6, 1);
    // Shared ownership keeps both units readable after they die, which the loop below relies on
    // for IsDead.
    const auto tank = AddUnit(*germany, 1, 1, UnitType::kTank, UnitFilter::kTank).shared_from_this();
    tank->SoftDamage = tank->BaseSoftDamage = 70;
    const auto rifles = AddUnit(*poland, 5, 1).shared_from_this();
    rules.Overrun = false;
    StartBattle();

    Click(1, 1);
    Click(3, 1);
    EndTurn();
    ASSERT_EQ(Turns::currPlayer, poland);
    // Select the rifles, step next to the tank, then attack it. Both sides must lose strength.
    Tap(5, 1);
    Tap(4, 1);
    Tap(3, 1);
    EXPECT_LT(tank->CurrHP, 100);
    EXPECT_LT(rifles->CurrHP, 100);
    EndTurn();
    ExpectSoundGame();

    const auto click = [](const Unit& p_unit) {
        Click(p_unit.unitGO->tileGO->tile->PosX, p_unit.unitGO->tileGO->tile->PosY);
    };
    // The bound on turns keeps a battle that never ends from hanging the test.
    while (!MapGO::isOver && CurrentMap().turnCount < 10) {
        click(*tank);
        if (!rifles->IsDead)
            click(*rifles);
        // Two hexes east at a time, but never off the map: from column 5 the target is 6, not 7.
        Click(std::min(6, tank->unitGO->tileGO->tile->PosX + 2), 1);
        ExpectSoundGame();
        if (!MapGO::isOver) {
            // One call passes the turn to Poland, the other back to Germany.
            EndTurn();
            EndTurn();
        }
    }
    EXPECT_TRUE(MapGO::isOver);
    EXPECT_EQ(InterfaceState::matchResult, EndGameResults::VICTORY);
    EXPECT_EQ(At(6, 1).ownerPlayer, germany);
}
