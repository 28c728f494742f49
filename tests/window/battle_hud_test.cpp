#include "battlefield/board_events.h"
#include "battlefield/camera/camera_go.h"
#include "battlefield/map_go.h"
#include "content/official_content.h"
#include "engine/built_in.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "support/battle_test.h"
#include "support/window/window_test.h"

namespace {
class BattleHudTest : public WindowTest {
protected:
    void Open(const QString& p_scenario)
    {
        StaticClass::InstallBaseContent();
        PlayerSettings::GetInstance().MoveCameraWithMouseOnEdge = false;
        GameData::GetInstance().Load(BuiltIn::Path("scenarios/" + p_scenario));
    }

    void Begin()
    {
        Enter(SceneNames::kGame);
        FastForward(2);
    }
};

TEST_F(BattleHudTest, EveryScreenFitsEverySize)
{
    Open("Standalone Scenarios/Poland 1939.sav");
    CurrentMap().IsCampaign = true;
    Begin();
    InspectAtEverySize("battle-start");

    Resize(kTablet);
    Click("start.button");
    Click("hud.nextUnit");
    FastForward(2);
    Hover(QPoint(500, 300));
    InspectAtEverySize("battle");

    Resize(kPhone);
    Tap("hud.views");
    Tap("hud.minimap");
    Tap("hud.tools");
    Screenshot("battle-views");
    Tap("hud.staff");
    ExpectFinishedScreen();
    Screenshot("battle-staff");
    for (const auto& unit : TurnState::currPlayer->ListOfUnits)
        unit->IsCoreUnit = unit->IsFilterTank();
    Tap("hud.coreUnits");
    emit BoardEvents::Get().RelationshipChanged("France", "Italy", "Italy has declared war on France!");
    InspectAtEverySize("battle-core-units");
    Click("relationship.close");
    Click("coreUnits.close");

    Click("hud.menu");
    Click("menu.sound");
    InspectAtEverySize("battle-menu");
    Click("menu.mainMenu");
    EXPECT_EQ(Scenes::ActiveName(), SceneNames::kMainMenu);
}

struct Staging : BattleTest {
    using BattleTest::AddUnit;
    using BattleTest::GiveVP;
};

enum class Hand { Mouse, Finger };

// A short battle against the computer, played through the window alone.
class BattlePlayTest : public BattleHudTest, public testing::WithParamInterface<Hand> {
protected:
    BattlePlayTest()
    {
        rules.IsWeather = rules.Partisans = rules.IsFogOfWar = rules.MoveCameraWithMouseOnEdge = false;
        rules.FollowAIMoves = false;
        Files::MakeFolder(Files::DataPath(kSavesFolder));
        DrawMap({".........", "......f..", ".C.....C.", ".........", "..f......"});
        germany = &AddSide(Countries::kNaziGermany, Factions::kAxis);
        poland = &AddSide(Countries::kPoland, Factions::kAllies, true);
        germany->IsPlayingFirst = true;
        germany->MoneyAmount = 2000;
        Staging::GiveVP(*germany, 1, 2).PrimaryObjective = true;
        Staging::GiveVP(*poland, 7, 2).PrimaryObjective = true;
        Resize(ByTouch() ? kPhone : kTablet);
    }

    static bool ByTouch() { return GetParam() == Hand::Finger; }
    void Use(const QString& p_button) { ByTouch() ? Tap(p_button) : Click(p_button); }
    void Command(const QString& p_button, Qt::Key p_key) { ByTouch() ? Tap(p_button) : Press(p_key); }

    void Pick(int p_x, int p_y)
    {
        const Vec2 centre = MapGO::FindHex(p_x, p_y)->position;
        CameraGO::instance->SetPosition(centre);
        Settle();
        const Vec2 pixel = CameraGO::instance->cam.ToPixel(centre);
        const QPoint point(int(pixel.x), int(pixel.y));
        ByTouch() ? Tap(point) : Click(point);
        FastForward(3);
    }

    void EndTurn()
    {
        const int turn = CurrentMap().turnCount;
        Use("hud.endTurn");
        Use("confirmation.yes");
        ASSERT_TRUE(FastForwardUntil([&] { return CurrentMap().turnCount > turn; }));
        FastForward(2);
        EXPECT_FALSE(IsVisible("computerTurn"));
        Use("summary.close");
    }

    PlayerSettings& rules = PlayerSettings::GetInstance();
    Player* germany;
    Player* poland;
};

TEST_P(BattlePlayTest, IsPlayedToVictory)
{
    Unit& tank = Staging::AddUnit(*germany, 3, 2, UnitType::kTank, UnitFilter::kTank);
    Staging::AddUnit(*poland, 5, 2);
    Begin();
    tank.SoftDamage = 1000;
    Use("start.button");
    FastForward(2);

    Pick(3, 2);
    Pick(2, 2);
    ASSERT_EQ(At(2, 2).GroundUnit.get(), &tank);
    Command("order.undo", Qt::Key_U);
    ASSERT_EQ(At(3, 2).GroundUnit.get(), &tank);

    Pick(4, 2);
    Pick(5, 2);
    ASSERT_TRUE(poland->ListOfUnits.empty());
    if (IsVisible("confirmation.no"))
        Use("confirmation.no");
    EndTurn();

    Command("hud.nextUnit", Qt::Key_BracketRight);
    FastForward(1);
    const int ammo = tank.CurrAmmo;
    Use("order.resupply-all");
    EXPECT_GT(tank.CurrAmmo, ammo);

    FastForward(3);
    Command("hud.menu", Qt::Key_Escape);
    Command("menu.quickSave", Qt::Key_F5);
    EXPECT_TRUE(VisibleTexts().contains("Quicksaved!"));
    Use("toast.close");
    Use("menu.resume");
    EndTurn();

    Command("hud.nextUnit", Qt::Key_BracketRight);
    FastForward(1);
    Pick(7, 2);
    EXPECT_TRUE(MapGO::isOver);
    EXPECT_EQ(InterfaceState::matchResult, EndGameResults::VICTORY);
    EXPECT_EQ(TextOf("end.title"), "Victory!");
    Use("end.mainMenu");
    EXPECT_EQ(Scenes::ActiveName(), SceneNames::kMainMenu);
}

INSTANTIATE_TEST_SUITE_P(ByMouseAndByTouch, BattlePlayTest, testing::Values(Hand::Mouse, Hand::Finger));
} // namespace
