/*
 * Lets the computer play whole games against itself and judges them by their reports: no
 * violations, and enough buying, fighting or conquest to show that something happened. A game is
 * generated or loaded first, then changed if the test needs it, and then played, with an optional
 * callback after each round. The sides are read from the GameData singleton, which holds the
 * current game, so they are fetched only after generating or loading. The seeds are fixed, and one
 * test checks that a seed gives the same game again.
 */
#include "autoplay/autoplay.h"
#include "editor/generator/map_generator.h"
#include "engine/built_in.h"
#include "engine/error.h"
#include "model/game_data.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/stream/field_access.h"
#include "model/unit.h"
#include "support/engine_test.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <set>

namespace {

const GeneratorSettings kSmallMap{.sizeX = 24, .sizeY = 20};

// Makes a new Autoplay on each call, so two calls with the same arguments start alike. The
// comparison of hashes below rests on this.
GameReport PlaySmallGame(int p_seed, int p_rounds)
{
    Autoplay game(p_seed);
    game.Generate(kSmallMap, 3);
    return game.Play(p_rounds);
}

// What the sides have been seen to do, from the state of the game after each round.
struct Deeds {
    // Sees only the state at the moment of the call, so it must be called after each round, and
    // what begins and ends between two calls goes unnoticed. A landing takes two calls: a unit
    // seen on a boat after round 2 and on the board without one after round 4 counts as "lands".
    void Note(const Player& p_side)
    {
        NoteIf(!p_side.CurrentUnitsResearch.empty(), "researches");
        NoteIf(!p_side.ListActivePolicies.empty(), "picks policies");
        for (const auto& unit : p_side.ListOfUnits) {
            // Needs firstUnits to be filled before play. If it is left empty, units that were
            // there from the start count as deployed too.
            NoteIf(unit->IsOnBoard() && !firstUnits.contains(unit->ID), "deploys");
            NoteIf(unit->IsPlane() && unit->TotalDistance > 0, "flies");
            NoteIf(unit->IsFilterBoat() && unit->TotalDistance > 0, "sails");
            NoteIf(!unit->IsOnBoat && unit->IsOnBoard() && embarked.contains(unit->ID), "lands");
            if (unit->IsOnBoat)
                embarked.insert(unit->ID);
        }
    }

    void NoteIf(bool p_isDone, const char* p_deed)
    {
        if (p_isDone)
            seen.insert(p_deed);
    }

    std::set<int> firstUnits;
    // IDs stay here after the landing, since a unit need only have been at sea at some time.
    std::set<int> embarked;
    std::set<std::string> seen;
};

} // namespace

TEST(WholeGames, TheComputerBuysFightsAndConquersWithoutBreakingAnything)
{
    const GameReport report = PlaySmallGame(1, 20);
    EXPECT_EQ(report.violations.join('\n'), "");
    // A game in which nobody acts would have no violations either, so these counts must be above
    // zero.
    EXPECT_GT(report.purchases, 0);
    EXPECT_GT(report.attacks, 0);
    EXPECT_GT(report.kills, 0);
    EXPECT_GT(report.captures, 0);
}

TEST(WholeGames, TheComputerUsesEveryArmAndRunsItsCountry)
{
    Autoplay game(1);
    game.Load(BuiltIn::Folder() + "/scenarios/Standalone Scenarios/Pacific 1941.sav");
    const auto& sides = GameData::GetInstance().listOfPlayers;
    Deeds deeds;
    for (const auto& side : sides) {
        side->HighCommandPoints = 150;
        // With the policies of the scenario removed, one seen after a round must have been picked
        // in play.
        side->ListActivePolicies.clear();
        for (const auto& unit : side->ListOfUnits)
            deeds.firstUnits.insert(unit->ID);
    }

    const GameReport report = game.Play(10, [&](const RoundReport&) {
        for (const auto& side : sides)
            deeds.Note(*side);
    });
    EXPECT_EQ(report.violations.join('\n'), "");
    // These six are the deeds that Note can record, so one that is missing fails the test.
    EXPECT_THAT(deeds.seen,
                testing::UnorderedElementsAre("deploys", "researches", "picks policies", "flies", "sails", "lands"));
}

// The side that opens a battle is its attacker: it must not have lost ground after the first days, and nobody may be
// finished by then.
TEST(WholeGames, EveryBuiltInScenarioPlaysItsFirstRoundsAndTheAttackerHoldsHisGains)
{
    constexpr int kRounds = 5;
    QDirIterator files(BuiltIn::Path("scenarios"), {"*.sav"}, QDir::Files, QDirIterator::Subdirectories);
    // Without this, an empty or misplaced folder would pass, as the loop would never run.
    ASSERT_TRUE(files.hasNext());
    while (files.hasNext()) {
        Autoplay game(1);
        // This moves the iterator on, so it must come before fileName below, which names the file
        // just reached.
        game.Load(files.next());
        SCOPED_TRACE(qPrintable(files.fileName()));
        const SideReport opener = game.Start().sides.front();
        SideReport after;
        // The callback overwrites the report each round, which leaves the one from the last round
        // played.
        const GameReport report =
            game.Play(kRounds, [&](const RoundReport& p_round) { after = p_round.sides.front(); });
        EXPECT_EQ(report.violations.join('\n'), "");
        EXPECT_EQ(report.rounds, kRounds);
        EXPECT_FALSE(report.isOver);
        // Both reports take the first side in the list, and the points can be compared only if
        // that is the same side.
        EXPECT_EQ(after.name, opener.name);
        EXPECT_GE(after.victoryPoints, opener.victoryPoints);
    }
}

// In the battles for islands the side that opens must carry its troops over the sea, put them ashore and gain towns,
// the first of them within its first few days.
TEST(WholeGames, TheAttackerLandsOnTheIslandsAndGainsTowns)
{
    constexpr int kRounds = 10;
    constexpr int kRoundsToAFirstGain = 3;
    for (const char* file :
         {"Campaigns/Japan/Eastern/1941/Philippines campaign.sav",
          "Campaigns/USA/Western/1942/Battle of the Coral Sea.sav",
          "Campaigns/USA/Western/1943/New Georgia campaign.sav", "Campaigns/USA/Western/1944/Battle of Saipan.sav",
          "Campaigns/USA/Western/1945/Battle of Iwo Jima.sav"}) {
        SCOPED_TRACE(file);
        Autoplay game(1);
        game.Load(BuiltIn::Path("scenarios/") + file);
        const Player& attacker = *GameData::GetInstance().listOfPlayers.front();
        Deeds deeds;
        // Noted before the first round too, so that troops who start the battle on boats count as
        // landed once they are ashore.
        deeds.Note(attacker);
        const int before = game.Start().sides.front().victoryPoints;
        int after = 0;
        int firstGain = 0;
        const GameReport report = game.Play(kRounds, [&](const RoundReport& p_round) {
            deeds.Note(attacker);
            after = p_round.sides.front().victoryPoints;
            // Zero means no gain yet, so only the first is kept. With 4 points before and 4, 5 and
            // 6 after rounds 1 to 3, the result stays 2.
            if (!firstGain && after > before)
                firstGain = p_round.round;
        });
        EXPECT_EQ(report.violations.join('\n'), "");
        EXPECT_TRUE(deeds.seen.contains("lands"));
        // The gain must still be there at the end of play. A town taken early and lost again is
        // not enough.
        EXPECT_GT(after, before);
        // The lower bound rejects the zero that stands for no gain at all, which the upper bound
        // alone would let through.
        EXPECT_THAT(firstGain, testing::AllOf(testing::Gt(0), testing::Le(kRoundsToAFirstGain)));
    }
}

TEST(WholeGames, EverySeasonIslandsAndEveryRuleSwitchedOnPlayWithoutBreakingAnything)
{
    struct Case {
        QLatin1StringView season;
        bool islandsOnly;
    };
    for (const auto [season, islandsOnly] :
         {Case{Seasons::kSummer, true}, Case{Seasons::kWinter, false}, Case{Seasons::kDesert, false}}) {
        Autoplay game(5);
        game.Generate({.sizeX = 28, .sizeY = 22, .season = season, .islandsOnly = islandsOnly}, 4);
        // The names come from the bool fields of GameSettings, so a rule added there is switched
        // on here without a change to this test. The locked one is left out because SetRule throws
        // for it, as checked at the end.
        for (const std::string_view rule : FieldsOfType<bool, GameSettings>()) {
            if (rule != "isBackup" && rule != "saveLocked")
                game.SetRule(rule, 1);
        }
        game.SetRule("difficultyValue", Difficulty::kHardcore);
        const PlayerSettings& rules = PlayerSettings::GetInstance();
        // Shows that rules set by name reach the settings in force. Otherwise the game could pass
        // with them still off.
        EXPECT_TRUE(rules.IsFogOfWar && rules.Upkeep && rules.DifficultyLevel == Difficulty::kHardcore);
        const GameReport report = game.Play(8);
        EXPECT_EQ(report.violations.join('\n'), "") << qPrintable(season);
        EXPECT_EQ(report.rounds, 8) << qPrintable(season);
    }
    Autoplay game(5);
    EXPECT_THROW(game.SetRule("saveLocked", 1), Error);
    EXPECT_THROW(game.SetRule("noSuchRule", 1), Error);
}

TEST(WholeGames, OneSeedGivesOneGame)
{
    const QByteArray hash = PlaySmallGame(2, 6).hash;
    // A different seed must give a different hash, or a hash that never changed would pass.
    // Playing seed 2 again after seed 3 also shows that the game between leaves nothing behind
    // that alters the result.
    EXPECT_NE(PlaySmallGame(3, 6).hash, hash);
    EXPECT_EQ(PlaySmallGame(2, 6).hash, hash);
}

TEST(WholeGames, ASavedGamePlaysOn)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("halfway.sav");
    {
        // The inner scope ends this game before the next one is made, so the second must take its
        // state from the file.
        Autoplay game(4);
        game.Generate(kSmallMap, 2);
        game.Play(5);
        game.Save(path);
    }
    Autoplay game(4);
    game.Load(path);
    const GameReport report = game.Play(3);
    EXPECT_EQ(report.violations.join('\n'), "");
    EXPECT_EQ(report.rounds, 3);
}

TEST(WholeGames, ThreeTimesTheIncomeWinsNineGamesOfTen)
{
    int wins = 0;
    for (int seed = 1; seed <= 10; ++seed) {
        Autoplay game(seed);
        game.Generate({.sizeX = 32, .sizeY = 24}, 2);
        const auto& sides = GameData::GetInstance().listOfPlayers;
        // Odd seeds make the second side rich and even seeds the first. Over ten games each is
        // rich five times, which evens out any advantage of place in the list.
        Player& rich = *sides[seed % 2];
        const Player& poor = *sides[1 - seed % 2];
        rich.IncomeModifier = 3 * poor.IncomeModifier;

        EXPECT_EQ(game.Play(60).violations.join('\n'), "") << "seed " << seed;
        // The comparison adds 1 for a win and 0 otherwise, so a tie counts against the rich side.
        // Points decide it, whether or not the game was over within 60 rounds.
        wins += rich.CountOurVPs() > poor.CountOurVPs();
    }
    // Puts the number into the test report even when the test passes, so that a drop from 10 to 9
    // can be seen.
    RecordProperty("wins", wins);
    EXPECT_GE(wins, 9);
}
