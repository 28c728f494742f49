#include "battlefield/map_go.h"
#include "content/mod_loader.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "menus/settings_menu.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "support/window/window_test.h"
#include "ui/battle/reserve/reserve_panel.h"
#include "ui/battle/store/store.h"
#include "ui/panels/policies_panel.h"

namespace {
// Starts as a new player does: at the main menu, with an empty data folder.
class ScreensTest : public WindowTest {
protected:
    ScreensTest()
    {
        Resize(kTablet);
        Enter(SceneNames::kMainMenu);
        FastForward(1);
        PlayerSettings::GetInstance().MoveCameraWithMouseOnEdge = false;
    }

    void Inspect(const QString& p_name)
    {
        InspectAtEverySize(p_name);
        Resize(kTablet);
    }

    void Visit(const QString& p_button, const QString& p_screen)
    {
        Click(p_button);
        ASSERT_TRUE(IsVisible(p_screen)) << qPrintable(p_screen);
        Inspect(p_screen);
        Click(p_screen + ".close");
    }

    void AwaitBattle()
    {
        ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kGame; }, 10));
        FastForward(2);
        Click("start.button");
        FastForward(2);
    }
};

TEST_F(ScreensTest, EveryMenuFitsEverySize)
{
    Inspect("main-menu");
    Visit("openSettings", "settings");
    Click("play");
    Visit("openSaves", "saves");

    Click("openScenarios");
    Click("file.Poland 1939");
    FastForward(1);
    Inspect("scenarios");
    Click("scenarios.close");

    Click("openCampaigns");
    for (const char* choice : {"Nazi Germany", "Eastern", "1941"})
        Click(QString("campaign.") + choice);
    Inspect("campaigns");
    Click("campaigns.close");

    Click("openGenerator");
    Inspect("generator");
    Click("generator.start");
    AwaitBattle();
    EXPECT_EQ(GameData::GetInstance().listOfPlayers.size(), 2u);
}

TEST_F(ScreensTest, SettingsAndKeysAreKept)
{
    Click("openSettings");
    Click("tggl-fog of war");
    Click("settings.page.6");
    Click("key.Undo");
    Press(Qt::Key_J);
    Click("settings.close");

    PlayerSettings& settings = PlayerSettings::GetInstance();
    settings.IsFogOfWar = true;
    settings.Undo = KeyCode::U;
    PlayerSettings::Load();
    EXPECT_FALSE(PlayerSettings::GetInstance().IsFogOfWar);
    EXPECT_EQ(PlayerSettings::GetInstance().Undo, KeyCode::J);
}

TEST_F(ScreensTest, AnEnabledModBringsItsWallpaper)
{
    const QString folder = Files::DataPath("MODS/Night/Wallpapers");
    Files::MakeFolder(folder);
    QImage picture(64, 36, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.save(folder + "/night.png");
    PlayerSettings::GetInstance().ListOfMods = std::vector<QString>{"Night"};
    StaticClass::LoadAllMods();
    FastForward(2);
    EXPECT_EQ(Reach("wallpaper").property("path").toString(), folder + "/night.png");
}

TEST_F(ScreensTest, AScenarioIsStartedStaffedSavedAndContinued)
{
    PlayerSettings& rules = PlayerSettings::GetInstance();
    rules.TechTree = rules.Policies = true;
    Click("play");
    Click("openScenarios");
    Click("file.Poland 1939");
    FastForward(1);
    Click("side.0.player");
    Click("side.0.first");
    Click("scenarios.start");
    AwaitBattle();
    Player& us = *TurnState::currPlayer;
    us.MoneyAmount = 3000;

    Visit("hud.research", "research");
    Visit("hud.policies", "policies");
    Visit("hud.diplomacy", "diplomacy");
    Visit("hud.orderOfBattle", "oob");

    const size_t army = us.ListOfUnits.size();
    Click("hud.store");
    const QString kind = StoreGO::instance->catalogue[0].name;
    Click("store.add." + kind);
    Click("store.unit." + kind);
    Inspect("store");
    Click("store.buy");
    ASSERT_EQ(us.ListOfUnits.size(), army + 1);
    if (!IsVisible("reserve"))
        Click("hud.reserve");
    Inspect("reserve");
    Click("reserve.close");

    const int money = us.MoneyAmount;
    EXPECT_LT(money, 3000);
    Press(Qt::Key_F5);
    Click("hud.menu");
    Click("menu.mainMenu");
    FastForward(1);
    Click("continue");
    AwaitBattle();
    EXPECT_EQ(TurnState::currPlayer->MoneyAmount, money);
    EXPECT_EQ(TurnState::currPlayer->ListOfUnits.size(), army + 1);
}
} // namespace
