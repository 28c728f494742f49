/*
 * Goes through the panels that report on a battle: objectives, event messages, the hand-over at a
 * shared screen, the turn's summary and the end. Each test builds a large game in memory and
 * prepares its data before it enters the battle scene. Victory is then set by hand instead of
 * being fought for.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/scenes.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "support/large_game.h"
#include "support/window/window_test.h"
#include "turns/turns.h"
#include "ui/battle/ui_manager.h"

namespace {
class ReportsOnScreen : public WindowTest {
protected:
    void Start()
    {
        Enter(SceneNames::kGame);
        FastForward(3);
        Click("start.button");
    }

    void Win()
    {
        // The result is set before the game is declared over, so that it is in place when the end
        // panel is made.
        UIManager::matchResult = EndGameResults::VICTORY;
        MapGO::isOver = true;
        Settle();
    }
};

TEST_F(ReportsOnScreen, AHotSeatGameFromItsOrdersToItsEnd)
{
    MakeLargeGame(20, 6);
    CurrentMap().ScenarioName = "The Border";
    CurrentMap().NumberOfTurnsToWin = 20;
    Player& second = *GameData::GetInstance().listOfPlayers[1];
    second.SetLocalPassword("secret");
    second.TurnUnitsLost = 2;
    Start();

    UIManager::instance->ManageObjectivesPanel();
    // Both messages are sent before either is read: the first ok must bring up the second, and
    // only the second ok closes the panel.
    emit BoardEvents::Get().EventMessageShown("The bridges are blown. <b>Engineers</b> are on their way.");
    emit BoardEvents::Get().EventMessageShown("Rain is coming.");
    Settle();
    InspectAtEverySize("reports-objectives");
    Click("event.ok");
    EXPECT_EQ(TextOf("event.text"), "Rain is coming.");
    Click("event.ok");
    EXPECT_FALSE(IsVisible("event"));

    Turns::instance->NextTurn(true);
    FastForward(1);
    InspectAtEverySize("reports-hand-over");
    Click("handOver.start");
    // The first press came without a password, so the panel must still cover the screen; with the
    // password it gives way.
    EXPECT_TRUE(IsVisible("handOver"));
    Type("handOver.password", "secret");
    Click("handOver.start");
    EXPECT_FALSE(IsVisible("handOver"));
    FastForward(3);
    Click("summary.table.head.2");
    InspectAtEverySize("reports-summary");
    Click("summary.close");

    Win();
    Click("end.continue");
    EXPECT_FALSE(IsVisible("end"));
    EXPECT_TRUE(GameData::GetInstance().gameFinishedButContinue);
}

TEST_F(ReportsOnScreen, ACampaignVictoryOffersItsChoices)
{
    MakeLargeGame(20, 6);
    Map& map = CurrentMap();
    Player& commander = *GameData::GetInstance().listOfPlayers[0];
    map.IsCampaign = true;
    map.OriginalCampaignCountry = commander.Country;
    map.ScenarioVictoryText = "The capital has fallen, and the enemy's armies are laying down their arms.";
    // Two next maps make two choices, counted from 0, so end.next.1 stands for NextMap2. No
    // scenario of that name is there, and the panel has to say so.
    map.NextMap = "Operation Weserubung";
    map.NextMap2 = "Campaign of the low countries";
    Start();
    commander.TotalUnitsDestroyed = 14;
    commander.TotalUnitsLost = 3;
    commander.TotalMoneySpent = 12450;

    Win();
    InspectAtEverySize("reports-end");
    Click("end.next.1");
    EXPECT_TRUE(VisibleTexts().contains("The next scenario could not be found: " + map.NextMap2));
}
} // namespace
