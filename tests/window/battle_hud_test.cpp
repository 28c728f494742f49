/*
 * Drives the battle screens through a window by naming buttons, and checks the outcome in the
 * game's own model and in the texts on screen. One fixture loads a scenario and inspects the
 * layout at every size; the other draws a small map and plays it, once by mouse and once by touch.
 * The order is the same in both: prepare the map, rules and sides, call Begin to enter the game
 * scene, then press the start button. After that, steps build on one another, since each leaves
 * its panels and selection to the next.
 */
#include "battlefield/board_events.h"
#include "battlefield/camera/camera_go.h"
#include "battlefield/map_go.h"
#include "content/official_content.h"
#include "engine/built_in.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "support/battle_test.h"
#include "support/window/window_test.h"
#include "ui/panels/policies_panel.h"

namespace {
class BattleHudTest : public WindowTest {
protected:
    // Has to run before Begin, which enters the game scene on the map loaded here. Edge scrolling
    // is off, so a pointer near the border does not shift the map between two steps.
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
    Open("Campaigns/Nazi Germany/Eastern/1939/Campaign of Poland.sav");
    CurrentMap().IsCampaign = true;
    Begin();
    InspectAtEverySize("battle-start");

    // The inspection has just gone through other sizes, so a known one is set before the next
    // input. The tablet part uses clicks, and the phone part below uses taps.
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
    // Marks exactly the tanks as core units and clears the mark on all others, so the core units
    // screen has a known selection to show.
    for (const auto& unit : TurnState::currPlayer->ListOfUnits)
        unit->IsCoreUnit = unit->IsFilterTank();
    Tap("hud.coreUnits");
    // Raises the signal directly instead of declaring war, to have the relationship window open
    // during the inspection. It is closed before the core units screen.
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

// The using-declarations make these helpers public, so that BattlePlayTest, which does not derive
// from BattleTest, can call them as Staging::AddUnit and so on. They are called without an object,
// so they have to be static.
struct Staging : BattleTest {
    using BattleTest::AddRealUnit;
    using BattleTest::AddUnit;
    using BattleTest::GiveVP;
};

enum class Hand { Mouse, Finger };

// A short battle against the computer, played through the window alone.
class BattlePlayTest : public BattleHudTest, public testing::WithParamInterface<Hand> {
protected:
    // Coordinates are column, then row, from zero: the two C hexes in the middle row are 1,2 and
    // 7,2, and each side gets one as its primary objective. The tests rely on these places.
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
    // By touch the button is tapped, while the mouse run presses the shortcut, so the two runs
    // together cover both ways to give the order.
    void Command(const QString& p_button, Qt::Key p_key) { ByTouch() ? Tap(p_button) : Press(p_key); }

    // Opens the staff menu only when the wanted button is hidden, so the same call serves layouts
    // that show the button at once and those that keep it in the menu.
    void OpenStaffPanel(const QString& p_button)
    {
        if (!IsVisible(p_button))
            Use("hud.staff");
        Use(p_button);
    }

    // Moves the camera to the hex and lets it settle before turning the hex's position into a
    // pixel, because that pixel depends on where the camera stands. The time afterwards lets the
    // resulting move or attack play out. The hex must exist.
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

    // Notes the turn number before pressing the button, then waits for it to rise, which takes in
    // the computer's turn. It ends with the summary closed, ready for orders. A failed wait leaves
    // this method only, and the calling test goes on.
    void EndTurn()
    {
        const int turn = CurrentMap().turnCount;
        Use("hud.endTurn");
        if (IsVisible("confirmation.yes"))
            Use("confirmation.yes");
        ASSERT_TRUE(FastForwardUntil([&] { return CurrentMap().turnCount > turn; }));
        FastForward(2);
        EXPECT_FALSE(IsVisible("computerTurn"));
        Use("summary.close");
    }

    PlayerSettings& rules = PlayerSettings::GetInstance();
    // Both are set in the constructor and used after a test adds further sides, so adding a side
    // must not move the existing ones.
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

    // The first pick selects the tank and the second moves it. After the undo it is still
    // selected, so the next pick moves it to 4,2 without selecting it again, and the one after
    // attacks its neighbour at 5,2.
    Pick(3, 2);
    Pick(2, 2);
    ASSERT_EQ(At(2, 2).GroundUnit.get(), &tank);
    Command("order.undo", Qt::Key_U);
    ASSERT_EQ(At(3, 2).GroundUnit.get(), &tank);

    Pick(4, 2);
    Pick(5, 2);
    ASSERT_TRUE(poland->ListOfUnits.empty());
    // A question left open here would be taken by EndTurn for its own and answered with yes.
    if (IsVisible("confirmation.no"))
        Use("confirmation.no");
    EndTurn();

    Command("hud.nextUnit", Qt::Key_BracketRight);
    FastForward(1);
    // The attack of the turn before used up ammunition, which gives the resupply something to
    // restore.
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
    // Poland has no units left but still holds its primary objective, and taking that hex is what
    // ends the battle.
    Pick(7, 2);
    EXPECT_TRUE(MapGO::isOver);
    EXPECT_EQ(InterfaceState::matchResult, EndGameResults::VICTORY);
    EXPECT_EQ(TextOf("end.title"), "Victory!");
    Use("end.mainMenu");
    EXPECT_EQ(Scenes::ActiveName(), SceneNames::kMainMenu);
}

TEST_P(BattlePlayTest, UpgradesBuysAndDeploys)
{
    // With production taking no time, a unit bought here can be deployed in the same turn.
    rules.Manpower = rules.TechTree = rules.ProductionTakesTime = false;
    CurrentMap().Date = DateTime(1941, 6, 1);
    Unit& militia = Staging::AddRealUnit("Militia", *germany, 1, 2);
    Staging::AddUnit(*poland, 7, 2);
    Begin();
    Use("start.button");
    FastForward(2);

    Pick(1, 2);
    Use("order.upgrade");
    Use("store.unit.Light infantry");
    Use("store.buy");
    // The upgrade changes the existing unit, so the reference taken before it shows the new name.
    // The unit goes to the reserve.
    EXPECT_EQ(militia.Name, "Light infantry");
    EXPECT_TRUE(militia.IsReserve);

    Use("hud.store");
    Use("store.add.Garrison");
    Use("store.buy");
    Use("reserve.unit.0");
    Pick(1, 2);
    EXPECT_EQ(germany->ListOfUnits.size(), 2u);
    EXPECT_TRUE(At(1, 2).GroundUnit);
}

TEST_P(BattlePlayTest, RunsItsCountryFromTheStaffPanels)
{
    StaticClass::InstallBaseContent();
    CurrentMap().Date = DateTime(1941, 6, 1);
    Player& italy = AddSide(Countries::kItaly, Factions::kAxis, true);
    Player& hungary = AddSide(Countries::kHungary, Factions::kNeutral, true);
    Staging::GiveVP(italy, 0, 0);
    Staging::GiveVP(hungary, 8, 0);
    Staging::GiveVP(*germany, 4, 4);
    const Unit& gift = Staging::AddUnit(*germany, 3, 2);
    Staging::AddUnit(*poland, 7, 2);
    Begin();
    Use("start.button");
    FastForward(2);
    germany->MoneyAmount = 100000;
    germany->HighCommandPoints = 100;

    OpenStaffPanel("hud.research");
    Use("research.Grenadiers");
    EXPECT_FALSE(germany->CurrentUnitsResearch.empty());
    Use("research.close");

    OpenStaffPanel("hud.policies");
    // The list belongs to the panel, so it is read after the panel has opened.
    const auto& policies = PoliciesGO::instance->policies;
    for (const bool isActive : {true, false}) {
        Use("policy." + policies[0].name);
        Use("confirmation.yes");
        EXPECT_EQ(policies[0].isActive, isActive);
    }
    Use("policies.close");

    OpenStaffPanel("hud.orderOfBattle");
    Use("oob.byHealth");
    Use("oob.unit." + QString::number(gift.ID));
    Use("oob.transfer");
    Use("receiver." + italy.Name);
    EXPECT_EQ(gift.OwnerPlayer, &italy);
    Use("oob.close");

    OpenStaffPanel("hud.diplomacy");
    const int theirs = italy.MoneyAmount;
    Type("diplomacy.Italy.amount", "250");
    Use("diplomacy.Italy.send");
    EXPECT_EQ(italy.MoneyAmount, theirs + 250);
    EXPECT_EQ(TextOf("diplomacy.Italy.amount"), "");
    // Typed but not sent, so that the changes of relations below have something to clear.
    Type("diplomacy.Italy.amount", "40");
    for (const bool isWar : {true, false}) {
        Use("diplomacy.Hungary.war");
        Use("confirmation.yes");
        EXPECT_EQ(germany->IsAtWarWith(hungary), isWar);
        // One change can bring more than one notice, so they are closed until none is left.
        while (IsVisible("relationship.close"))
            Use("relationship.close");
    }
    EXPECT_EQ(TextOf("diplomacy.Italy.amount"), "") << "each change of relations empties what was typed";

    At(8, 0).MoneyProductionPerTurn = 10;
    Use("diplomacy.Hungary.alliance");
    Use("confirmation.yes");
    EXPECT_EQ(hungary.Faction, Factions::kAxis);
    while (IsVisible("relationship.close"))
        Use("relationship.close");

    Use("diplomacy.territory");
    Pick(4, 4);
    Screenshot("territory");
    Use("territory.transfer.0");
    Use("receiver." + italy.Name);
    EXPECT_EQ(At(4, 4).OwnerName, italy.Name);
    Use("territory.close");

    // The next turn brings the research to its end, and news from a hex.
    const Vec2 place = MapGO::FindHex(6, 3)->position;
    Notification::Post(NotificationTypes::UNIT_TRANSFER, germany->Name, place.x, place.y, "Infantry", true)
        ->SenderName = italy.Name;
    // Leaves the research just short of complete, so that the coming turn finishes it and the
    // store can sell the unit.
    germany->CurrentUnitsResearch["Grenadiers"] = 0.999f;
    rules.Manpower = false;
    EndTurn();
    Use("notification.0");
    FastForward(1);
    // Following the notification has to bring its hex to the middle of the window; the check is on
    // the horizontal position, to within one pixel.
    EXPECT_NEAR(CameraGO::instance->cam.ToPixel(place).x, Window().width() / 2.0, 1);

    Use("hud.store");
    Use("store.add.Grenadiers");
    Use("store.buy");
    EXPECT_EQ(germany->ListOfUnits.back()->Name, "Grenadiers");
}

// Runs each of the three play tests once per hand, six runs in all. The layout test stands outside
// this and runs once.
INSTANTIATE_TEST_SUITE_P(ByMouseAndByTouch, BattlePlayTest, testing::Values(Hand::Mouse, Hand::Finger));
} // namespace
