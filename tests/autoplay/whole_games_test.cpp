#include "autoplay/autoplay.h"
#include "editor/generator/map_generator.h"
#include "model/game_data.h"
#include "model/player.h"
#include "support/engine_test.h"

#include <QTemporaryDir>

namespace {

const GeneratorSettings kSmallMap{.sizeX = 24, .sizeY = 20};

GameReport PlaySmallGame(int p_seed, int p_rounds)
{
    Autoplay game(p_seed);
    game.Generate(kSmallMap, 3);
    return game.Play(p_rounds);
}

} // namespace

TEST(WholeGames, TheComputerBuysFightsAndConquersWithoutBreakingAnything)
{
    const GameReport report = PlaySmallGame(1, 20);
    EXPECT_EQ(report.violations.join('\n'), "");
    EXPECT_GT(report.purchases, 0);
    EXPECT_GT(report.attacks, 0);
    EXPECT_GT(report.kills, 0);
    EXPECT_GT(report.captures, 0);
}

TEST(WholeGames, OneSeedGivesOneGame)
{
    const QByteArray hash = PlaySmallGame(2, 6).hash;
    EXPECT_NE(PlaySmallGame(3, 6).hash, hash);
    EXPECT_EQ(PlaySmallGame(2, 6).hash, hash);
}

TEST(WholeGames, ASavedGamePlaysOn)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("halfway.sav");
    {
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

// Too long for every run: ask for it with --gtest_also_run_disabled_tests.
TEST(WholeGames, DISABLED_ThreeTimesTheIncomeWinsNineGamesOfTen)
{
    int wins = 0;
    for (int seed = 1; seed <= 10; ++seed) {
        Autoplay game(seed);
        game.Generate({.sizeX = 32, .sizeY = 24}, 2);
        const auto& sides = GameData::GetInstance().listOfPlayers;
        Player& rich = *sides[seed % 2];
        const Player& poor = *sides[1 - seed % 2];
        rich.IncomeModifier = 3 * poor.IncomeModifier;

        EXPECT_EQ(game.Play(60).violations.join('\n'), "") << "seed " << seed;
        wins += rich.CountOurVPs() > poor.CountOurVPs();
    }
    RecordProperty("wins", wins);
    EXPECT_GE(wins, 9);
}
