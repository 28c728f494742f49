/*
 * Starts battles through the game's menus and checks that at least one unit of the human player is
 * in the camera's view while the briefing is still up. Campaigns run as one parameterized test
 * each, whereas the standalone battles share a single test that loops over their titles. Both use
 * the same fixture, which leaves the game at the main menu, and both take the count before they
 * click the start button.
 */
#include "battlefield/camera/camera_go.h"
#include "engine/scenes.h"
#include "model/board_queries.h"
#include "model/hex_grid.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/tile.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "support/window/window_test.h"

namespace {
// Country and front together must be unique, because the test's name and its screenshots are built
// from them and leave out the year.
struct Opening {
    const char* country;
    const char* front;
    const char* year;
};

// Each campaign's first battle, as a player starts it from the main menu: the view must open on the player's army,
// wherever on the map it stands.
class BattleOpenings : public WindowTest, public testing::WithParamInterface<Opening> {
protected:
    BattleOpenings()
    {
        Resize(kPhone);
        Enter(SceneNames::kMainMenu);
        FastForward(1);
        // Otherwise a pointer left near the window's edge could shift the view that is about to be
        // checked.
        PlayerSettings::GetInstance().MoveCameraWithMouseOnEdge = false;
    }

    // Behind the briefing, before a computer that plays first has moved the view.
    static int CountOwnUnitsInView()
    {
        int seen = 0;
        for (const auto& unit : TurnState::humanPlayer->ListOfUnits) {
            // A unit without a tile has no position to test, so it is skipped. Of three ordinary
            // units, one off the map, one in view and one out of view, the count is 1.
            if (const Tile* tile = BoardQueries::TileOf(*unit); tile && !unit->IsFilterBuilding())
                seen += CameraGO::instance->IsWithinFOV(HexCentre({tile->PosX, tile->PosY}));
        }
        return seen;
    }
};
} // namespace

TEST_P(BattleOpenings, ShowTheOwnArmy)
{
    const Opening opening = GetParam();
    ASSERT_TRUE(StartCampaign(opening.country, opening.front, opening.year));
    FastForward(2);
    // "Nazi Germany" and "Western" give "opening-Nazi-Germany-Western".
    const QString name = QString("opening-%1-%2").arg(opening.country, opening.front).replace(' ', '-');
    Screenshot(name + "-briefing");
    // The count below dereferences this pointer, so the test has to stop here if it is null.
    ASSERT_TRUE(TurnState::humanPlayer);
    EXPECT_GT(CountOwnUnitsInView(), 0) << opening.country << " " << opening.front;
    Click("start.button");
    FastForward(2);
    Screenshot(name);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCampaign, BattleOpenings,
    testing::Values(Opening{"Nazi Germany", "Western", "1940"}, Opening{"Nazi Germany", "Eastern", "1939"},
                    Opening{"Soviet Union", "Western", "1939"}, Opening{"Soviet Union", "Eastern", "1939"},
                    Opening{"Great Britain", "Western", "1940"}, Opening{"Great Britain", "Eastern", "1944"},
                    Opening{"USA", "Western", "1941"}, Opening{"USA", "Eastern", "1943"},
                    Opening{"Japan", "Western", "1939"}, Opening{"Japan", "Eastern", "1941"}),
    [](const testing::TestParamInfo<Opening>& p_info) {
        // GoogleTest accepts no spaces in a test's name, so "Soviet Union" and "Eastern" become
        // "SovietUnionEastern".
        std::string name = std::string(p_info.param.country) + p_info.param.front;
        std::erase(name, ' ');
        return name;
    });

// Each standalone battle, played by its first side.
class StandaloneOpenings : public BattleOpenings {};

// As a plain TEST_F this has no parameter, so GetParam must not be called here.
TEST_F(StandaloneOpenings, ShowTheOwnArmy)
{
    const QStringList titles = {"Battle of France 1940",
                                "Berlin 1945",
                                "Eastern front 1941",
                                "Eastern front 1943",
                                "Eastern front 1944",
                                "Europe 1939",
                                "Italy 1943",
                                "North Africa 1942",
                                "Operation Overlord 1944",
                                "Pacific 1941",
                                "Pacific 1942",
                                "Pacific 1943",
                                "Pacific 1944",
                                "Pacific 1945",
                                "Poland 1939",
                                "Poland 1945",
                                "Stalingrad 1942",
                                "Winter War 1939"};
    for (const QString& title : titles) {
        // A failed assertion ends the whole test and leaves the later titles untried, while a
        // failed count below lets the loop go on.
        ASSERT_TRUE(StartStandaloneBattle(title));
        FastForward(2);
        ASSERT_TRUE(TurnState::humanPlayer);
        EXPECT_GT(CountOwnUnitsInView(), 0) << qPrintable(title);
        Click("start.button");
        FastForward(2);
        // Replacing works in place, so it needs a copy of the constant title.
        Screenshot("opening-" + QString(title).replace(' ', '-'));
        // The next title is started from the main menu, where the fixture's constructor left the
        // game for the first one.
        Click("hud.menu");
        Click("menu.mainMenu");
        FastForward(1);
    }
}
