/*
 * Builds a small battle with two facing infantry units and checks the cards and panels that
 * explain it: unit card, battle preview, order costs, history, ledger, forecast, statistics and
 * research. The window tests begin with Open, which fills the model, enters the game scene and
 * starts the scenario. They then drive the interface by mouse or finger at several window sizes,
 * and write straight to the model through ours and Side where a figure needs a known value. The
 * last test needs no game and looks only at the chart colours of countries.
 */
#include "battlefield/camera/camera_go.h"
#include "battlefield/map_go.h"
#include "content/databases.h"
#include "content/unit_instancing.h"
#include "engine/random.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "model/countries.h"
#include "model/game_data.h"
#include "model/hero.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/media_lookup.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/statistic.h"
#include "support/large_game.h"
#include "support/window/window_test.h"
#include "ui/panels/research.h"
#include "ui/widgets/app.h"

#include <QLocale>

namespace {
// The two cells lie side by side in one row, so with ours selected, pointing at theirs brings up a
// battle preview.
constexpr HexCell kOurs{9, 8};
constexpr HexCell kTheirs{10, 8};

class Cards : public WindowTest {
protected:
    // Looks the player up anew on each call, so it follows the list's present order; p_index must
    // be a player in it.
    static Player& Side(int p_index) { return *GameData::GetInstance().listOfPlayers[p_index]; }

    static Unit& Raise(Player& p_owner, HexCell p_cell)
    {
        const auto unit = std::make_shared<Unit>();
        unit->Name = "Infantry";
        unit->Country = p_owner.Country;
        StaticClass::GenerateNewUnit(*unit, StaticClass::GetAllUnits());
        unit->IsReserve = false;
        // The column serves as ID, giving 9 and 10 for the two units here; two units raised in one
        // column would share an ID.
        unit->ID = p_cell.x;
        return Place(unit, p_owner, p_cell.x, p_cell.y);
    }

    // The units are placed before the scene is entered, and the scenario starts only after the
    // scene has run for a while. Tests must call this before they use ours.
    void Open()
    {
        Random::FixAllSources(7);
        MakeLargeGame(20, 0);
        PlayerSettings::GetInstance().Upkeep = PlayerSettings::GetInstance().Manpower = true;
        ours = &Raise(Side(0), kOurs);
        Raise(Side(1), kTheirs);
        Enter(SceneNames::kGame);
        FastForward(3);
        MapGO::instance->StartScenario();
        FastForward(3);
    }

    // The result holds for the camera as it stands now, so it is asked for again after each Resize
    // rather than kept.
    static QPoint PixelOf(HexCell p_cell)
    {
        const Vec2 pixel = CameraGO::instance->cam.ToPixel(HexCentre(p_cell));
        return {qRound(pixel.x), qRound(pixel.y)};
    }

    void Inspect(const QString& p_name)
    {
        Wait(300);
        ExpectFinishedScreen();
        Screenshot(p_name);
    }

    // Long enough for a resting finger to bring up what a resting mouse does.
    void Hold(const QString& p_name)
    {
        TouchDown(CentreOf(p_name));
        Wait(kTooltipDelay);
    }

    void Release(const QString& p_name) { TouchUp(CentreOf(p_name)); }

    // Gives both sides a past to chart: 7 and 19 units destroyed, and eight turns of army sizes.
    static void RecordArmySizes()
    {
        CurrentMap().turnCount = 8;
        CurrentMap().NumberOfDaysThatGoesByPerTurn = 2;
        for (const int side : {0, 1}) {
            Side(side).TotalUnitsDestroyed = 7 + 12 * side;
            for (uint16_t turn = 1; turn <= 8; ++turn) {
                Side(side).Stats[turn] = std::make_shared<Statistic>();
                // Side 0 grows from 14 to 28 and side 1 shrinks from 27 to 6, so the two lines
                // cross: 18 against 21 on turn 3, 20 against 18 on turn 4.
                Side(side).Stats[turn]->NumberOfUnits = int16_t(side == 0 ? 12 + 2 * turn : 30 - 3 * turn);
            }
        }
    }

    static constexpr int kTooltipDelay = 1000;

    // Set by Open and null until then; it points into the game's model and owns nothing.
    Unit* ours = nullptr;
};

TEST_F(Cards, DescribeTheSelectedUnitItsTargetAndItsNeeds)
{
    Open();
    ours->BaseMaxHP = ours->MaxHP = 100;
    ours->CurrHP = 50;
    ours->Lvl = 3;
    ours->SoftDamage = 7;
    ours->Hero = std::make_shared<Hero>();
    ours->Hero->Name = "Emil Falk";
    ours->Hero->SoftDamageBonus = 2;
    Click(PixelOf(kOurs));
    ASSERT_TRUE(IsVisible("selectedCard"));
    Click("selected.more");
    Wait(300);
    EXPECT_EQ(TextOf("selected.health"), "50/100");
    // Neither the raw 7 nor the 9 that the hero's bonus would make: the card shows the worked-out
    // figure of a unit at half health.
    EXPECT_EQ(TextOf("extra.soft-attack"), "6");

    Type("selected.name", "Old Guard");
    Press(Qt::Key_Return);
    EXPECT_EQ(ours->GetUnitName(), "Old Guard");

    for (const QSize size : {kPhone, kTablet, kDesktop}) {
        Resize(size);
        Hover(PixelOf(kTheirs));
        EXPECT_TRUE(IsVisible("hoverCard"));
        EXPECT_TRUE(IsVisible("battlePreview"));
        Inspect("cards-preview");
        KeyDown(Qt::Key_Shift);
        Inspect("cards-breakdown");
        // Shift must be up again before the next size, or its plain preview would be taken with
        // the key held.
        KeyUp(Qt::Key_Shift);

        Hover("order.resupply-health");
        Inspect("cards-resupply");
        EXPECT_FALSE(IsVisible("battlePreview"));
        EXPECT_TRUE(IsVisible("cost.money"));
    }

    Click("order.history");
    InspectAtEverySize("cards-history");
    Hover("history.hero");
    Wait(100);
    // This is the hero's SoftDamageBonus of 2, set above.
    EXPECT_TRUE(VisibleTexts().contains("+2"));
    Press(Qt::Key_Escape);
    EXPECT_FALSE(IsVisible("history"));
}

TEST_F(Cards, AGreyedOrderExplainsNothingButAResupplyStillTellsItsCost)
{
    Open();
    Click(PixelOf(kOurs));
    // Full health is what greys the resupply order, so the rest of the test depends on it.
    ASSERT_EQ(ours->CurrHP, ours->MaxHP);
    for (const QSize size : {kPhone, kTablet, kDesktop}) {
        Resize(size);
        ASSERT_FALSE(Find("order.resupply-health")->isEnabled());
        Hover("order.resupply-health");
        Wait(300);
        EXPECT_TRUE(IsVisible("cost.money"));
        EXPECT_FALSE(VisibleTexts().contains(LocalizationManager::Translate("tooltip-heal button")));
        Screenshot("cards-resupply-greyed");
    }

    ASSERT_FALSE(Find("order.undo")->isEnabled());
    Hover("order.undo");
    // The whole delay has to pass, or the tooltip would be missing merely because it was too
    // early.
    Wait(kTooltipDelay);
    EXPECT_FALSE(IsVisible("tooltip"));
}

TEST_F(Cards, ExplainTheTopBarAndChartThePlayers)
{
    Open();
    Resize(kPhone);
    for (const QString figure : {"money", "manpower", "weather"}) {
        Hover("hud." + figure);
        Inspect("cards-" + figure);
        EXPECT_TRUE(IsVisible(figure == "weather" ? "forecast" : "ledger"));
    }

    RecordArmySizes();
    // The address tells whether the list itself was reordered: after a swap Side(0) would be
    // another object.
    const Player* first = &Side(0);
    Resize(kTablet);
    Click("hud.statistics");
    Wait(300);
    InspectAtEverySize("cards-bars");
    EXPECT_EQ(&Side(0), first) << "sorting the bars must leave the order of turns alone";
    // The dates name their months in the game's language, whatever the device's is.
    const GameLanguages language = std::exchange(PlayerSettings::GetInstance().Language, GameLanguages::FR);
    Click("statistics.switch");
    PlayerSettings::GetInstance().Language = language;
    // The setting is already back to its old value here, so the chart must have kept the locale it
    // was given at the switch.
    EXPECT_EQ(Reach("statistics.chart").property("locale").value<QLocale>().name(), "fr_FR");
    InspectAtEverySize("cards-lines");
    Press(Qt::Key_Escape);
    EXPECT_FALSE(IsVisible("statistics"));
}

TEST_F(Cards, AFingerThatRestsReadsWhatTheMouseDoes)
{
    Open();
    Resize(kPhone);
    for (const QString figure : {"money", "manpower", "weather"}) {
        const QString card = figure == "weather" ? "forecast" : "ledger";
        Hold("hud." + figure);
        EXPECT_TRUE(IsVisible(card)) << qPrintable(figure);
        Screenshot("cards-touch-" + figure);
        Release("hud." + figure);
        EXPECT_FALSE(IsVisible(card)) << qPrintable(figure);
    }

    ours->Hero = std::make_shared<Hero>();
    ours->Hero->Name = "Emil Falk";
    ours->Hero->AirDamageBonus = 7;
    Tap(PixelOf(kOurs));
    Tap("order.history");
    // Checked before the hold, so that the +7 found afterwards can only come from the resting
    // finger.
    EXPECT_FALSE(VisibleTexts().contains("+7"));
    Hold("history.hero");
    EXPECT_TRUE(VisibleTexts().contains("+7"));
    Release("history.hero");
    Tap("history.close");

    RecordArmySizes();
    // On a phone the button may be out of sight; only then is hud.staff tapped to bring it up.
    if (!IsVisible("hud.statistics"))
        Tap("hud.staff");
    Tap("hud.statistics");
    Tap("statistics.figure.1");
    EXPECT_EQ(Reach("statistics.figure.1").property("selected"), true);
    Tap("statistics.switch");
    Tap("statistics.figure.0");
    Wait(300);
    ExpectFinishedScreen();
    Screenshot("cards-touch-lines");
    Tap("statistics.close");
    EXPECT_FALSE(IsVisible("statistics"));

    // Holding to read must not also give the order.
    PlayerSettings::GetInstance().TechTree = true;
    // With a point to spend, an empty research list later means that no order was given.
    Side(0).NumberOfAvailableResearchPoints = 1;
    if (!IsVisible("hud.research"))
        Tap("hud.staff");
    Tap("hud.research");
    QString kind;
    // Takes the first slot not yet researched, year by year from 0; once kind is set, both loops
    // leave it alone.
    for (int year = 0; kind.isEmpty() && TechTreeGO::instance->years.Has(year); ++year)
        for (const QVariant& slot : TechTreeGO::instance->years[year].kinds)
            if (kind.isEmpty() && !slot.value<ResearchSlot>().isResearched)
                kind = "research." + slot.value<ResearchSlot>().name;
    Hold(kind);
    EXPECT_TRUE(IsVisible("tooltip"));
    Release(kind);
    EXPECT_TRUE(Side(0).CurrentUnitsResearch.empty());
    Tap("research.close");
}

TEST_F(Cards, ACountryWithoutCountersIsChartedInWhite)
{
    const App app;
    EXPECT_EQ(app.CentreColour(StaticClass::GetBackgroundForColour("Atlantis")), QColor(Qt::white));
    // A known country must differ, or white for everything would pass the check above.
    EXPECT_NE(app.CentreColour(StaticClass::GetBackgroundForColour(Countries::kPoland)), QColor(Qt::white));
}
} // namespace
