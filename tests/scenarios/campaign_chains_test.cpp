/*
 * Follows the links between campaign battles in two ways. The first test starts a battle, ends it
 * with a set result, moves on through the end panel and compares the units that arrive; it works
 * through shared state such as MenuState::selectedMap and Turns::humanPlayer, so each pass loads
 * its battle afresh. The second test starts no battle and compares the years in the folder names
 * of linked files.
 */
#include "battlefield/board_scene.h"
#include "engine/built_in.h"
#include "engine/scenes.h"
#include "menus/scenario_files.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/unit.h"
#include "support/battle_test.h"
#include "ui/battle/hud/hud.h"
#include "ui/battle/reports/end_panel.h"
#include "ui/battle/ui_manager.h"
#include "ui/scenes.h"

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

// IDs, not pointers, are collected, so that units can be recognised after the next battle has been
// loaded.
QSet<int> CoreUnitsOf(const Player& p_side)
{
    QSet<int> ids;
    for (const auto& unit : p_side.ListOfUnits)
        if (unit->IsCoreUnit)
            ids << unit->ID;
    return ids;
}

class CampaignChains : public BattleTest {
protected:
    // The panel is created inside the board scene's callback, so end is set only once that
    // callback has run.
    void BuildScene() override
    {
        CreateSharedObjects();
        CreateBoardScene([this] {
            CreateHud();
            end = Scenes::Create<EndPanel>();
        });
    }

    // Result and end flag are both set before the frame runs, so that frame finds the battle over
    // with its outcome known.
    static void Finish(EndGameResults p_result)
    {
        UIManager::matchResult = p_result;
        MapGO::isOver = true;
        Scheduler::RequestFrame();
        Scheduler::RunFor(1);
    }

    // Any result but a victory takes the defeat links. Empty links are dropped and the order is
    // kept, because the test compares this list with the panel's.
    static QStringList WaysOn(EndGameResults p_result)
    {
        const Map& map = CurrentMap();
        QStringList ways = p_result == EndGameResults::VICTORY ? QStringList{map.NextMap, map.NextMap2}
                                                               : QStringList{map.NextMapDefeat, map.NextMap2Defeat};
        ways.removeAll(QString());
        return ways;
    }

    EndPanel* end = nullptr;
};

// Every way on from every battle of the campaigns, after a victory and after a defeat, is taken with the button that
// the player presses: it loads the battle of that name in the same country's campaign, and the core units come along.
TEST_F(CampaignChains, EveryWayOnLoadsItsBattleWithTheCoreUnits)
{
    WriteBuiltInScenarios();
    ListCampaignScenarios();
    const std::vector<QString> files = MenuState::listOfAllCampaigns;
    ASSERT_GE(files.size(), 41u);
    GameData& game = GameData::GetInstance();
    for (const QString& first : files) {
        for (const EndGameResults result : {EndGameResults::VICTORY, EndGameResults::DEFEAT}) {
            game.Load(first);
            const QString country = CurrentMap().OriginalCampaignCountry;
            const QStringList ways = WaysOn(result);
            // Only the last battle of a campaign ends it, whatever its outcome.
            EXPECT_EQ(ways.isEmpty(), CurrentMap().IsLastScenario) << int(result);
            for (const QString& way : ways) {
                SCOPED_TRACE(qPrintable(first + " -> " + way));
                std::vector<QString> second;
                // The country is compared as well as the name, so a battle of the same name in
                // another campaign does not count.
                std::ranges::copy_if(files, std::back_inserter(second), [&](const QString& p_path) {
                    return CampaignPlace::Of(p_path).country == country && GameNameOf(p_path) == way;
                });
                ASSERT_EQ(second.size(), 1u);
                // Read from the file beforehand, as the number of units the side has there before
                // any core units join.
                const size_t ownUnits =
                    GameData::Read(second.front())->FindPlayerByCountry(country)->ListOfUnits.size();

                // The pass before has left the next battle loaded, so every way starts from a
                // fresh copy of the first.
                game.Load(first);
                MenuState::selectedMap = first;
                StartBattle();
                ASSERT_TRUE(Turns::humanPlayer);
                const QSet<int> core = CoreUnitsOf(*Turns::humanPlayer);
                // An empty set is contained in any other, so without this the check on arrived
                // could pass without proving anything.
                EXPECT_FALSE(core.isEmpty());
                Finish(result);
                EXPECT_EQ(end->nextScenarios(), ways);

                end->LoadNextScenario(way);
                Scheduler::RunFor(1);
                EXPECT_EQ(MenuState::selectedMap, second.front());
                ASSERT_TRUE(Turns::humanPlayer);
                EXPECT_EQ(Turns::humanPlayer->Country, country);
                QSet<int> arrived;
                for (const auto& unit : Turns::humanPlayer->ListOfUnits)
                    arrived << unit->ID;
                // With 20 units in the file and 6 core units, 26 must stand ready. The count rules
                // out lost or doubled units, and the ID check below shows that the core units are
                // among them.
                EXPECT_EQ(Turns::humanPlayer->ListOfUnits.size(), ownUnits + core.size());
                EXPECT_TRUE(arrived.contains(core));
                Scenes::Unload();
            }
        }
    }
}

// A campaign goes on into a later year, whatever the outcome it names, and ends only where its front has no later
// battle for that country.
TEST_F(CampaignChains, EveryCampaignRunsOnToItsFrontsLastYear)
{
    const QStringList files = BuiltInCampaignFiles();
    // Takes the folder right above the file: ".../1941/Name.sav" gives 1941.
    const auto yearOf = [](const QString& p_path) { return p_path.section(u'/', -2, -2).toInt(); };
    GameData& game = GameData::GetInstance();
    for (const QString& file : files) {
        SCOPED_TRACE(qPrintable(file));
        game.Load(file);
        const Map& map = CurrentMap();
        // Paths end in country, front, year and file, so -4 cuts after the country and -3 after
        // the front. The closing slash keeps out folders whose names merely begin alike.
        const QString countryFolder = file.section(u'/', 0, -4) + u'/';
        const QString frontFolder = file.section(u'/', 0, -3) + u'/';
        for (const QString& next : {map.NextMap, map.NextMap2, map.NextMapDefeat, map.NextMap2Defeat}) {
            const QStringList found =
                next.isEmpty() ? QStringList() : files.filter(countryFolder).filter(u'/' + next + ".sav");
            // Strictly later, so a chain of links can never lead back to a battle already fought.
            for (const QString& later : found)
                EXPECT_GT(yearOf(later), yearOf(file)) << qPrintable(later);
        }
        // Only a battle without NextMap counts as an end; no battle on its front may then carry a
        // later year.
        if (!map.NextMap.isEmpty())
            continue;
        for (const QString& other : files.filter(frontFolder))
            EXPECT_LE(yearOf(other), yearOf(file)) << "the campaign ends before " << qPrintable(other);
    }
}

} // namespace
