#include "engine/built_in.h"
#include "engine/scenes.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/unit.h"
#include "support/battle_test.h"

#include <QDirIterator>

namespace {

QStringList BuiltInCampaignFiles()
{
    QStringList files;
    for (QDirIterator file(BuiltIn::Path("scenarios/Campaigns"), {"*.sav"}, QDir::Files, QDirIterator::Subdirectories);
         file.hasNext();)
        files << file.next();
    files.sort();
    return files;
}

QSet<int> CoreUnitsOf(const Player& p_side)
{
    QSet<int> ids;
    for (const auto& unit : p_side.ListOfUnits)
        if (unit->IsCoreUnit)
            ids << unit->ID;
    return ids;
}

using CampaignChains = BattleTest;

// Each file of the campaign table starts some campaign; its core units must come along into the battle that follows.
TEST_F(CampaignChains, TheCoreUnitsOfEveryBattleReachTheNext)
{
    const QStringList files = BuiltInCampaignFiles();
    ASSERT_GE(files.size(), 41);
    GameData& game = GameData::GetInstance();
    for (const QString& first : files) {
        SCOPED_TRACE(qPrintable(first));
        game.Load(first);
        const QString country = CurrentMap().OriginalCampaignCountry;
        const QString next = CurrentMap().NextMap;
        EXPECT_EQ(next.isEmpty(), CurrentMap().IsLastScenario);
        if (next.isEmpty())
            continue;
        const QStringList second = files.filter("/Campaigns/" + country + '/').filter(u'/' + next + ".sav");
        ASSERT_EQ(second.size(), 1) << qPrintable(next);
        game.Load(second.front());
        const size_t ownUnits = game.FindPlayerByCountry(country)->ListOfUnits.size();

        game.Load(first);
        const auto commander = *std::ranges::find(game.listOfPlayers, country, &Player::Country);
        const QSet<int> core = CoreUnitsOf(*commander);
        EXPECT_FALSE(core.isEmpty());
        // What a won battle hands on to the next.
        for (const auto& unit : commander->ListOfUnits) {
            unit->IsReserve = true;
            unit->NextScenario();
        }
        MenuState::listOfPlayersToBeSavedBetweenCampaign.SetNull();
        MenuState::listOfPlayersToBeSavedBetweenCampaign.push_back(commander);

        game.Load(second.front());
        StartBattle();
        ASSERT_TRUE(Turns::humanPlayer);
        EXPECT_EQ(Turns::humanPlayer->Country, country);
        QSet<int> arrived;
        for (const auto& unit : Turns::humanPlayer->ListOfUnits)
            arrived << unit->ID;
        EXPECT_EQ(Turns::humanPlayer->ListOfUnits.size(), ownUnits + core.size());
        EXPECT_TRUE(arrived.contains(core));
        Scenes::Unload();
    }
}

// A campaign goes on into a later year, whatever the outcome it names, and ends only where its front has no later
// battle for that country.
TEST_F(CampaignChains, EveryCampaignRunsOnToItsFrontsLastYear)
{
    const QStringList files = BuiltInCampaignFiles();
    const auto yearOf = [](const QString& p_path) { return p_path.section(u'/', -2, -2).toInt(); };
    GameData& game = GameData::GetInstance();
    for (const QString& file : files) {
        SCOPED_TRACE(qPrintable(file));
        game.Load(file);
        const Map& map = CurrentMap();
        const QString countryFolder = file.section(u'/', 0, -4) + u'/';
        const QString frontFolder = file.section(u'/', 0, -3) + u'/';
        for (const QString& next : {map.NextMap, map.NextMap2, map.NextMapDefeat, map.NextMap2Defeat}) {
            const QStringList found =
                next.isEmpty() ? QStringList() : files.filter(countryFolder).filter(u'/' + next + ".sav");
            for (const QString& later : found)
                EXPECT_GT(yearOf(later), yearOf(file)) << qPrintable(later);
        }
        if (!map.NextMap.isEmpty())
            continue;
        for (const QString& other : files.filter(frontFolder))
            EXPECT_LE(yearOf(other), yearOf(file)) << "the campaign ends before " << qPrintable(other);
    }
}

} // namespace
