/*
 * Checks what happens to a side when its relations, units, research or password change, and which
 * messages go to the other members of a room. The fixture supplies two sides already at war, us
 * and enemy, and tests add more sides where they need them. Relations are changed through one side
 * and often read from the other, which shows that both ends are updated. Where messages matter, a
 * RecordingRoom collects them so that their order, receiver and arguments can be examined.
 */
#include "model/event.h"
#include "model/stream/field_access.h"
#include "sides_fixture.h"
#include "support/recording_room.h"

using PlayerRules = SidesTest;

TEST_F(PlayerRules, OnlyTheFirstWarMobilizes)
{
    Player& soviets = AddSide(Countries::kSovietUnion, Factions::kCommunists);
    // The 1000 manpower of this point is what the first war is expected to bring in.
    NewVictoryPoint(soviets, 0, 1000);
    // The truce is made first so that the declaration has something to cancel.
    soviets.AddTruceWith(*enemy, false);
    soviets.AddWarWith(*enemy, true, false);
    EXPECT_TRUE(enemy->IsAtWarWith(soviets));
    EXPECT_FALSE(enemy->HasTruceWith(soviets));
    EXPECT_EQ(soviets.ManpowerAvailable, 1000);
    EXPECT_EQ(TurnState::playerNeedsToRedeployItsUnitsNow, &soviets);

    // Emptied so that a second mobilization would show: it would bring the 1000 back.
    soviets.ManpowerAvailable = 0;
    soviets.AddWarWith(*us, true, false);
    EXPECT_EQ(soviets.ManpowerAvailable, 0);
}

TEST_F(PlayerRules, ATruceEndsTheWarForHalfAYearAndIsNotRenewed)
{
    // Half a year at 7 days a turn is 26 turns, as 26 × 7 = 182 days.
    CurrentMap().NumberOfDaysThatGoesByPerTurn = 7;
    us->AddTruceWith(*enemy, false);
    EXPECT_FALSE(enemy->IsAtWarWith(*us));
    // With 0 days a turn a renewed truce could not come out at 26 again, so the unchanged count
    // shows that the second call left the first truce alone.
    CurrentMap().NumberOfDaysThatGoesByPerTurn = 0;
    us->AddTruceWith(*enemy, false);
    EXPECT_EQ(enemy->Truces[us->Name], 26);
}

TEST_F(PlayerRules, ADirectDeclarationRunsItsEventsEvenIfTheyChangeTheList)
{
    Player& france = AddSide(Countries::kFrance, Factions::kAllies);
    // Makes three events: the first and third wait for France to declare war on the enemy, the
    // second for the reverse.
    for (const Player* declarer : {&france, enemy, &france}) {
        auto event = std::make_shared<Event>();
        event->ID = CurrentMap().GetNewEventID();
        event->CheckType = CheckTypes::WAR_DECLARATION;
        event->Player1Check = declarer->Name;
        event->Player2Check = (declarer == enemy ? &france : enemy)->Name;
        CurrentMap().Events.push_back(event);
    }
    std::vector<int> run;
    On(&ModelEvents::EventTriggered, [&](const std::shared_ptr<Event>& p_event) {
        run.push_back(p_event->ID);
        // The handler removes the event that is just being run, so AddWarWith must not depend on
        // the live list staying the same while it goes through the events.
        CurrentMap().RemoveEvent(p_event->ID);
    });

    france.AddWarWith(*enemy, false, false);
    EXPECT_TRUE(run.empty());
    // The second argument marks a direct declaration. It runs events 1 and 3 although the call
    // before has already made the war; event 2 names the sides the other way round and stays out.
    france.AddWarWith(*enemy, true, false);
    EXPECT_EQ(run, (std::vector{1, 3}));
}

TEST_F(PlayerRules, ChangingFactionRebuildsEveryRelation)
{
    Player& italy = AddSide(Countries::kItaly, Factions::kNeutral);
    // With false as the second argument Italy gains the allies of its new faction but not their
    // wars.
    italy.ChangeFaction(Factions::kAxis, false, false);
    EXPECT_TRUE(enemy->IsAlliedWith(italy));
    EXPECT_TRUE(italy.IsAtPeace());

    // With true it takes over the wars too, and the old alliance with the enemy has to go first.
    italy.ChangeFaction(Factions::kAllies, true, false);
    EXPECT_TRUE(us->IsAlliedWith(italy));
    EXPECT_FALSE(enemy->IsAlliedWith(italy));
    EXPECT_TRUE(enemy->IsAtWarWith(italy));

    // Leaving for neutrality ends Italy's own alliance and war, and must not touch the war between
    // the two sides it leaves behind.
    italy.ChangeFaction(Factions::kNeutral, true, false);
    EXPECT_FALSE(us->IsAlliedWith(italy));
    EXPECT_FALSE(enemy->IsAtWarWith(italy));
    EXPECT_TRUE(enemy->IsAtWarWith(*us));
}

TEST_F(PlayerRules, IdeologyComesFromTheCountryAndMakesNaturalAllies)
{
    Player& vichy = AddSide(Countries::kVichyFrance, Factions::kNeutral);
    // This name is not the one the country table uses for the enemy's country, so it gets no
    // ideology.
    Player& unknown = AddSide("Germany", Factions::kNeutral);
    for (Player* side : {us, enemy, &vichy, &unknown})
        side->SetupIdeology();
    EXPECT_EQ(unknown.Ideology, Ideologies::kNone);
    EXPECT_TRUE(vichy.IsNaturalAllyOf(*enemy));
    EXPECT_FALSE(vichy.IsNaturalAllyOf(*us));
}

TEST_F(PlayerRules, ANewUnitTakesTheLowestFreeOrdinalOfItsCategory)
{
    NewUnit();
    Unit& second = NewUnit();
    NewUnit();
    // Each category counts for itself: three infantry units hold 1, 2 and 3, and the first tank
    // still gets 1.
    EXPECT_EQ(NewUnit(UnitType::kTank, UnitFilter::kTank).CategoryID, 1);
    us->RemoveUnit(second, false);
    // Removing the second unit freed number 2, which is filled before the count goes on to 4.
    EXPECT_EQ(NewUnit().CategoryID, 2);
    EXPECT_EQ(NewUnit().CategoryID, 4);
}

TEST_F(PlayerRules, TheRemovalMessageFindsTheUnitOnAnotherMemberWithNumberingOn)
{
    rules.UnitSuffix = true;
    Unit& unit = NewUnit();
    RecordingRoom room;
    // Sent before the removal, so the other member's copy still contains the unit.
    us->Sync();
    us->RemoveUnit(unit, true);
    ASSERT_EQ(room.SentNames(), (QStringList{Rpc::kSyncPlayer, Rpc::kRemoveUnit}));

    const auto theirCopy = room.sent[0].arguments.Argument<std::shared_ptr<Player>>(0);
    ASSERT_EQ(theirCopy->ListOfUnits.size(), 1u);
    // The copy is a separate object that still has its unit after ours is gone. False keeps this
    // removal from sending a message of its own.
    theirCopy->RemoveUnit(*room.sent[1].arguments.Argument<std::shared_ptr<Unit>>(0), false);
    EXPECT_EQ(FirstDifference(*theirCopy, *us), "");
}

TEST_F(PlayerRules, AMessageGoesToTheFirstMemberOfThatNameOrElseToNobody)
{
    RecordingRoom room;
    // Two members share a name; the message has to reach number 2, the earlier one, and not number
    // 3.
    room.members = {{1, "ann", {}}, {2, "bob", {}}, {3, "bob", {}}};
    for (const QString target : {"bob", "Bob", "A"})
        TurnState::Execute_RPC(Rpc::kEndTurn, target);
    ASSERT_EQ(room.sent.size(), 2u);
    EXPECT_EQ(room.sent[0].receiver, "2");
    EXPECT_EQ(room.sent[1].receiver, Rpc::kAll);
}

TEST_F(PlayerRules, ASideStartsWithWhatIsInProductionAndOneResearchPointPer35Kinds)
{
    // In January 1941 a kind due in February is not yet in production. Month 0 and month 13 are no
    // real months, and such kinds count as available, even the one dated 1950.
    CurrentMap().Date = DateTime(1941, 1, 15);
    std::vector<std::shared_ptr<Unit>> kinds;
    const auto add = [&](const QString& p_name, int16_t p_year, uint8_t p_month, const Player* p_side) {
        auto& kind = kinds.emplace_back(std::make_shared<Unit>());
        kind->Name = p_name;
        kind->Country = p_side->Country;
        kind->ProductionYear = p_year;
        kind->ProductionMonth = p_month;
    };
    add("No month", 1941, 0, us);
    add("Bad month", 1950, 13, us);
    add("Foreign", 1930, 1, enemy);
    for (int i = 0; i < 68; ++i)
        add("Next month", 1941, 2, us);

    us->SetDefaultResearchPointsAmount(kinds);
    enemy->SetDefaultResearchPointsAmount(kinds);
    EXPECT_EQ(us->ListOfUnitsResearched, (std::vector<QString>{"No month", "Bad month"}));
    // We have 70 kinds in the list, twice 35, which makes 2 points. The enemy has a single kind
    // and still gets 1.
    EXPECT_EQ(us->NumberOfAvailableResearchPoints, 2);
    EXPECT_EQ(enemy->NumberOfAvailableResearchPoints, 1);
}

TEST_F(PlayerRules, ThePasswordIsKeptAsASaltedDigestAndAPlainOneIsConverted)
{
    us->SetLocalPassword("warsaw");
    // Setting the field directly leaves a plain password in it, whereas the setter above stores a
    // digest.
    enemy->LocalPassword = "warsaw";
    for (Player* side : {us, enemy}) {
        EXPECT_FALSE(side->CheckLocalPassword("Warsaw"));
        EXPECT_TRUE(side->CheckLocalPassword("warsaw"));
        // Has to follow the checks, since it is a check that turns the enemy's plain text into a
        // digest.
        EXPECT_FALSE(side->LocalPassword.contains("warsaw"));
        // The stored text must not work as the password itself.
        EXPECT_FALSE(side->CheckLocalPassword(side->LocalPassword));
    }
    EXPECT_TRUE(enemy->CheckLocalPassword("warsaw"));
    // Both sides have the same password, so it is the salt that makes the stored texts differ.
    EXPECT_NE(us->LocalPassword, enemy->LocalPassword);
}
