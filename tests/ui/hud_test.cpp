/*
 * Plays short battles on a small hand-drawn map and checks the HUD through key presses, direct
 * calls and the state they leave in the model. Tests that need units place them first, then start
 * the battle, and only after that change figures, select and give orders. Selection, panel roles,
 * the open-panel flag, the toasts and the time scale are static or singleton state, so the helpers
 * look them up afresh at every call. A RecordingRoom in scope makes the battle an online one and
 * keeps the messages sent.
 */
#include "battlefield/board_scene.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "model/model_events.h"
#include "support/battle_test.h"
#include "support/recording_room.h"
#include "ui/battle/hud/battle_chat.h"
#include "ui/battle/hud/core_units.h"
#include "ui/battle/hud/hud.h"
#include "ui/battle/hud/unit_orders.h"
#include "ui/battle/ui_manager.h"
#include "ui/confirmation.h"
#include "ui/panels/forecast.h"
#include "ui/scenes.h"
#include "ui/toasts.h"

#include <QDir>
#include <QRegularExpression>

namespace {
// Adds nothing to Panel, so a stacking test sees only what Panel and UIManager do between them.
struct AnyPanel : Panel {};

class HudTest : public BattleTest {
protected:
    HudTest()
    {
        // The rows run from the highest y down: the first string is y 4 and the last is y 0. The C
        // that opens the first string is therefore (0, 4), the b is (3, 2), and the H and A are
        // (2, 1) and (3, 1). The tests below place units by these coordinates, so a row added here
        // shifts them all.
        DrawMap({"C.......C", ".........", "...b.....", "~~HA.....", "~~~......"});
        GiveVP(*germany, 0, 4);
        GiveVP(*germany, 2, 1);
        GiveVP(*germany, 3, 1);
        GiveVP(*poland, 8, 4);
        AddUnit(*poland, 8, 4);
        germany->MoneyAmount = 1000;
        rules.ComplexSupplies = rules.AutomaticallyHidePopups = false;
    }

    void BuildScene() override
    {
        CreateSharedObjects();
        CreateBoardScene(CreateHud);
    }

    static UIManager& UI() { return *UIManager::instance; }
    // Null when nothing is selected. Otherwise the pointer is borrowed from the unit's smart
    // pointer: good for comparing, not for keeping.
    static Unit* Selected() { return MapGO::selectedUnitGO ? MapGO::selectedUnitGO->unit.get() : nullptr; }
    // Gives an empty string when there is no row, so comparing with "" checks that no toast is up.
    static QString LastToast() { return Toasts::instance->rows.Has(0) ? Toasts::instance->rows[0].text : QString(); }

    // The role is registered and the panel shown before the stacking runs, because the stacking
    // call is given only the role and decides from it which other panels must give way.
    static Panel& Open(BattlePanel p_role)
    {
        Panel* panel = Scenes::Create<AnyPanel>();
        UIManager::Register(p_role, panel);
        panel->SetShown(true);
        UIManager::HandleMenuStacking(p_role);
        return *panel;
    }

    // Finds the first scene object of type T. The scene must hold one: with no match the search
    // ends at the end of the list, which must not be dereferenced.
    template <class T> static T& Only()
    {
        const auto objects = Scenes::Objects();
        return *dynamic_cast<T*>(
            *std::ranges::find_if(objects, [](SceneObject* p_object) { return dynamic_cast<T*>(p_object); }));
    }
};

TEST_F(HudTest, AllowsOrdersByKindPlaceAndNeed)
{
    using enum UnitOrder;
    Unit& foot = AddUnit(*germany, 0, 4);
    Unit& sapper = AddUnit(*germany, 3, 2);
    Unit& docker = AddUnit(*germany, 2, 1);
    Unit& nearField = AddUnit(*germany, 4, 1, UnitType::kPlane, UnitFilter::kFighter);
    Unit& atSea = AddUnit(*germany, 0, 1, UnitType::kPlane, UnitFilter::kFighter);
    Unit& ship = AddUnit(*germany, 0, 0, UnitType::kBoat, UnitFilter::kBoat);
    // An enemy beside foot. As a building it does not stop the upgrade in the first row; the
    // second row turns it into a tank, and then it does.
    Unit& neighbour = AddUnit(*poland, 1, 4, UnitType::kInfantry, UnitFilter::kBuilding);
    StartBattle();

    // The rows build on one another: a change stays in force for the rows below, so they cannot be
    // reordered freely. Take sapper: as a paratrooper it may act on the bridge, once dropable it
    // may not, and with the bridge destroyed the paratrooper flag no longer helps but the engineer
    // flag does. Likewise the ship left at 10 hit points may not dive, yet with IsSubmerged set
    // the same order is allowed again.
    const struct {
        Unit& unit;
        std::function<void(Unit&)> change;
        UnitOrder order;
        bool isAllowed;
    } steps[] = {
        {foot, [](Unit&) {}, Upgrade, true},
        {foot, [&](Unit&) { neighbour.FilterType = UnitFilter::kTank; }, Upgrade, false},
        {foot, [](Unit&) {}, ResupplyHP, false},
        {foot, [](Unit& u) { u.CurrAmmo = 1; }, ResupplyAmmo, true},
        {foot, [](Unit&) {}, ResupplyAmmoAndFuel, false},
        {foot, [](Unit& u) { u.IsTrain = true; }, ResupplyAmmo, false},
        {sapper, [](Unit&) {}, Upgrade, false},
        {sapper, [](Unit&) {}, Embark, false},
        {sapper, [](Unit& u) { u.IsParatrooper = true; }, Bridge, true},
        {sapper, [](Unit& u) { u.IsDropable = true; }, Bridge, false},
        {sapper, [](Unit& u) { u.IsDropable = false, At(3, 2).IsBridgeDestroyed = true; }, Bridge, false},
        {sapper, [](Unit& u) { u.IsEngineers = true; }, Bridge, true},
        {docker, [](Unit&) {}, Embark, true},
        {docker, [](Unit&) { At(2, 1).NumberOfTurnsAtLowProd = 1; }, Embark, false},
        {nearField, [](Unit& u) { u.CurrAutonomy = 1; }, ResupplyFuel, true},
        {nearField, [](Unit& u) { u.ActionPoints = 1; }, ResupplyFuel, false},
        {atSea, [](Unit& u) { u.CurrAutonomy = 1, u.CanBeRefueledOnCarrier = true; }, ResupplyFuel, false},
        {atSea, [&](Unit&) { ship.IsCarrier = true; }, ResupplyFuel, true},
        {ship, [](Unit& u) { u.IsSubmarine = true; }, Dive, true},
        {ship, [](Unit& u) { u.CurrHP = 10; }, Dive, false},
        {ship, [](Unit& u) { u.IsSubmerged = true; }, Dive, true},
        {ship, [](Unit& u) { u.unitGO->isMoving = true; }, Disband, false},
    };
    for (const auto& step : steps) {
        step.change(step.unit);
        // IsOrderAllowed takes no unit and judges the selected one, so the selection has to follow
        // the row.
        MapGO::selectedUnitGO = step.unit.unitGO;
        // The loop binds by reference, so the address of step lies inside the array and the
        // subtraction gives the row's index.
        EXPECT_EQ(IsOrderAllowed(step.order), step.isAllowed) << "row " << &step - steps;
    }
}

TEST_F(HudTest, UndoPutsBackTheUnitItsFiguresAndTheFog)
{
    rules.IsFogOfWar = rules.StricterFogOfWar = true;
    Unit& unit = AddUnit(*germany, 3, 4);
    StartBattle();
    unit.EntrenchmentLevel = 2;
    // The hex at (7, 3) is hidden until the move to (5, 3) brings it into sight. Undo therefore
    // has to take visibility back as well as the unit's place and figures.
    ASSERT_FALSE(At(7, 3).isVisible);
    Click(3, 4);
    Click(5, 3);
    ASSERT_EQ(At(5, 3).GroundUnit.get(), &unit);
    ASSERT_TRUE(At(7, 3).isVisible);

    // Made after the move, so it records the messages of the undo and none of the move itself.
    RecordingRoom room;
    Press(rules.Undo);
    EXPECT_EQ(At(3, 4).GroundUnit.get(), &unit);
    EXPECT_EQ(std::tuple(unit.CurrMP, unit.CurrAutonomy, unit.ActionPoints, unit.EntrenchmentLevel, unit.HasMoved),
              std::tuple(6, 40, 2, 2, false));
    EXPECT_FALSE(At(7, 3).isVisible);
    EXPECT_EQ(room.SentNames(), QStringList({Rpc::kMoveUnit, Rpc::kSyncUnit}));
    // The one move has been taken back, so nothing is left to undo.
    EXPECT_FALSE(IsOrderAllowed(UnitOrder::Undo));
    ExpectSoundGame();
}

TEST_F(HudTest, CarriesOutOrdersAndIgnoresThemWithoutAUnit)
{
    Unit& docker = AddUnit(*germany, 2, 1);
    StartBattle();
    docker.CurrAmmo = 0;
    // Nothing is selected yet, so the keys and the calls below have to return without a unit to
    // work on. RenameUnit shows it by answering with an empty string.
    for (const KeyCode key : {rules.Undo, rules.ResupplyAmmo, rules.PutUnitToSleep, rules.Disband, rules.SkipUnit})
        Press(key);
    UI().EmbarkDisembark();
    UI().OpenUnitStatsPanel();
    EXPECT_EQ(UI().RenameUnit("Nobody"), "");

    Click(2, 1);
    const int money = germany->MoneyAmount;
    Press(rules.ResupplyAmmo);
    EXPECT_EQ(docker.CurrAmmo, docker.MaxAmmo);
    // Filling the empty ammunition up costs 10 here, and the money shown must already have
    // followed the change.
    EXPECT_EQ(UI().money(), QString::number(money - 10));

    // One order steps round three states, written as on a boat and on a train: (true, false), then
    // (false, true), then neither, which is where the unit began.
    for (const auto& expected : {std::pair(true, false), std::pair(false, true), std::pair(false, false)}) {
        UI().EmbarkDisembark();
        EXPECT_EQ(std::pair(docker.IsOnBoat, docker.IsTrain), expected);
    }
    // Puts the cycle at a known start; three presses then lead through SKIP and SLEEP back to
    // NONE.
    docker.AsleepState = AsleepStates::NONE;
    for (const AsleepStates state : {AsleepStates::SKIP, AsleepStates::SLEEP, AsleepStates::NONE}) {
        Press(rules.PutUnitToSleep);
        EXPECT_EQ(docker.AsleepState, state);
    }
    const QString generated = docker.GetUnitName();
    EXPECT_EQ(UI().RenameUnit("Old Guard"), "Old Guard");
    // An empty name takes the custom one away, and the unit answers to its generated name again.
    EXPECT_EQ(UI().RenameUnit(""), generated);
}

TEST_F(HudTest, CyclesThroughTheUnitsThatCanStillAct)
{
    Unit& first = AddUnit(*germany, 0, 4);
    Unit& asleep = AddUnit(*germany, 1, 4);
    Unit& second = AddUnit(*germany, 2, 4);
    Unit& plane = AddUnit(*germany, 2, 4, UnitType::kPlane, UnitFilter::kFighter);
    StartBattle();
    first.AsleepState = AsleepStates::NONE;
    asleep.AsleepState = AsleepStates::SLEEP;

    // The walk begins past the first unit in the list: it passes over the sleeper, takes second,
    // then the plane on the same hex, and reaches first at the end. Coming round raises the toast,
    // so LastToast is still empty as each step starts. Since second and plane share a hex, the
    // chosen one must also be the one shown.
    for (Unit* expected : {&second, &plane, &first}) {
        EXPECT_EQ(LastToast(), "");
        UI().NextUnit();
        EXPECT_EQ(Selected(), expected);
        EXPECT_TRUE(expected->unitGO->IsShown());
    }
    EXPECT_EQ(LastToast(), "Looped through all units!");
    Press(rules.NextUnitAir);
    EXPECT_EQ(Selected(), &plane);
    Press(rules.PreviousUnit);
    // Units that have moved drop out of the walk, which leaves first as its only stop. Once its
    // action points are gone too, there is nobody to go to.
    second.HasMoved = plane.HasMoved = true;
    Press(rules.PreviousUnit);
    EXPECT_EQ(Selected(), &first);
    first.ActionPoints = 0;
    UI().NextUnit();
    EXPECT_EQ(LastToast(), "No unit to loop through");
}

TEST_F(HudTest, AWaitingMemberCommandsNothingAndSeesNoFigures)
{
    Unit& unit = AddUnit(*germany, 0, 4);
    StartBattle();
    RecordingRoom room;
    germany->Nickname = "host";
    // This computer now plays Poland while the turn is Germany's, which makes it the waiting
    // member.
    poland->Nickname = rules.Username = "guest";

    UI().NextUnit();
    EXPECT_EQ(Selected(), nullptr);
    // Selected by force, as NextUnit has just refused to, to show that the order is turned down
    // even with a unit selected.
    MapGO::selectedUnitGO = unit.unitGO;
    EXPECT_FALSE(IsOrderAllowed(UnitOrder::Disband));
    UI().RefreshMoneyAmountUI();
    EXPECT_EQ(UI().money(), "???");

    Press(rules.PauseGame);
    UI().ManageInGameMenu();
    EXPECT_TRUE(UI().isMenuShown());
    // In a room the menu opens but time runs on, whereas without a room the same menu brings the
    // time scale to 0.
    EXPECT_EQ(Scheduler::TimeScale(), 1);
    // An empty main menu, so that leaving the battle has a scene to go to.
    Scenes::Register(0, SceneNames::kMainMenu, [] {});
    UI().GoToMainMenu();
    EXPECT_TRUE(room.hasLeft) << "for good: the host's computer takes up its side at once";
}

TEST_F(HudTest, EscapeClosesOneLayerAtATimeAndThenPauses)
{
    AddUnit(*germany, 0, 4);
    OpenBattle();
    // One full press: down for a frame, then up for a frame, so that the next call counts as a new
    // press.
    const auto escape = [] {
        for (const bool isDown : {true, false}) {
            Input::FeedKey(KeyCode::Escape, isDown);
            Scheduler::Tick(Scheduler::kFrameSeconds);
        }
    };
    // The battle is open but not yet started, and here escape starts it instead of closing or
    // pausing anything.
    escape();
    EXPECT_TRUE(MapGO::instance->HasStarted());

    // Diplomacy and the store may stand side by side; opening research closes both.
    Panel& diplomacy = Open(BattlePanel::Diplomacy);
    Panel& store = Open(BattlePanel::Store);
    EXPECT_TRUE(diplomacy.IsShown());
    Panel& research = Open(BattlePanel::Research);
    EXPECT_FALSE(diplomacy.IsShown() || store.IsShown());

    // The chat lies over the research panel, so the first escape takes the chat and leaves
    // research for the second.
    Only<BattleChat>().ManageChatBox();
    escape();
    EXPECT_FALSE(Only<BattleChat>().IsShown());
    EXPECT_TRUE(research.IsShown());
    escape();
    EXPECT_FALSE(research.IsShown());
    StaticClass::ShowConfirmationWindow("Sure?", [] {});
    escape();
    // Closing the confirmation uses the key up: the same press must not open the menu as well.
    EXPECT_FALSE(StaticClass::activeConfirmationWindow || UI().isMenuShown());

    escape();
    EXPECT_TRUE(UI().isMenuShown());
    EXPECT_EQ(Scheduler::TimeScale(), 0);
    escape();
    EXPECT_EQ(Scheduler::TimeScale(), 1);
}

TEST_F(HudTest, KeysRestWhileTypingAndBehindTheHandOver)
{
    AddUnit(*germany, 0, 4);
    StartBattle();
    Input::SetTyping(true);
    Press(rules.NextUnit);
    // Typing ends here so that the presses below are held back by the hand-over panel and by
    // nothing else.
    Input::SetTyping(false);

    Open(BattlePanel::HandOver);
    UIManager::isUIOpen = true;
    Press(rules.NextUnit);
    Press(KeyCode::Escape);
    // Covers both halves: neither NextUnit press, while typing or behind the panel, may have
    // selected the unit.
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_TRUE(UIManager::isUIOpen);
}

TEST_F(HudTest, QuickSaveSaysWhetherItWorked)
{
    AddUnit(*germany, 0, 4);
    StartBattle();
    const QString folder = Files::DataPath(kSavesFolder);
    QDir(folder).removeRecursively();
    Files::MakeFolder(Files::DataFolder());
    // A plain file takes the place of the saves folder, so the save has nowhere to go and must
    // fail. The data folder is made first, or the obstacle itself could not be created.
    QFile obstacle(folder);
    ASSERT_TRUE(obstacle.open(QFile::WriteOnly));
    Press(rules.Quicksave);
    // A failed save has to say so, with one toast and not with the words of success.
    EXPECT_EQ(Toasts::instance->rows.Count(), 1);
    EXPECT_NE(LastToast(), "Quicksaved!");

    obstacle.remove();
    Files::MakeFolder(folder);
    Press(rules.Quicksave);
    EXPECT_EQ(LastToast(), "Quicksaved!");
    // With no file in the folder value(0) gives an empty string, so a missing save fails the match
    // below instead of crashing.
    const QString name = QDir(folder).entryList(QDir::Files).value(0);
    // The two spaces between date and time belong to the name. The pattern is anchored at both
    // ends, so a prefix or a second extension fails too.
    EXPECT_TRUE(name.contains(QRegularExpression(R"(^Quicksave - \d\d-\d\d-\d{4}  \d\dh\d\d\.sav$)")))
        << qPrintable(name);
}

TEST_F(HudTest, ListsCoreUnitsDearestFirstAndSurvivesAStaleRow)
{
    Unit& cheap = AddUnit(*germany, 0, 4);
    Unit& dear = AddUnit(*germany, 1, 4);
    Unit& waiting = AddReserve(*germany);
    StartBattle();
    cheap.IsCoreUnit = dear.IsCoreUnit = waiting.IsCoreUnit = true;
    // One more than the other is enough to put this unit in row 0.
    dear.Cost = cheap.Cost + 1;

    CoreUnits& list = *CoreUnits::instance;
    list.ManageCoreUnitsPanel();
    // The third core unit waits in the reserve and gets no row.
    ASSERT_EQ(list.rows.Count(), 2);
    // Takes the unit off the board behind the list's back. Row 0 still holds its id, and choosing
    // that row must select nothing.
    dear.RedeployUnit(false, false);
    list.CenterCameraOnCoreUnit(list.rows[0].id);
    EXPECT_EQ(Selected(), nullptr);
    // The reserve now holds two units, but with ProductionTakesTime on only one of them counts as
    // ready.
    EXPECT_EQ(UI().readyReserve(), rules.ProductionTakesTime ? "1" : "2");
    list.CenterCameraOnCoreUnit(list.rows[1].id);
    EXPECT_EQ(Selected(), &cheap);
}

TEST_F(HudTest, ChatByMailTravelsWithTheGame)
{
    AddUnit(*germany, 0, 4);
    CurrentMap().IsOnlineGame = true;
    rules.Username = "anna";
    // Kept by reference across the start of the battle, so the last check reads what the chat
    // added to the game's own list.
    auto& messages = GameData::GetInstance().messages;
    messages.push_back("boris : your move, anna");
    StartBattle();

    BattleChat& chat = Only<BattleChat>();
    EXPECT_TRUE(chat.hasUnread());
    // Refused while no password is set. The blank message after it is refused for its content, and
    // neither leaves a line behind.
    EXPECT_FALSE(chat.SendMessage("Coming"));
    rules.Password = "secret";
    EXPECT_FALSE(chat.SendMessage("  "));
    EXPECT_TRUE(chat.SendMessage("Coming"));
    EXPECT_EQ(chat.lines(), QStringList({"boris : your move, anna", "anna : Coming"}));
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(HudTest, TheWeatherIconAndTheForecastShowTheSameWeatherOfTheRound)
{
    rules.IsWeather = true;
    std::ranges::fill(CurrentMap().WeatherChanceTable, 100);
    StartBattle();
    WeatherTooltipGO& forecast = *Scenes::Create<WeatherTooltipGO>();
    // Reads both pictures after a refresh of the tooltip, so a forecast that disagrees with the
    // HUD fails just as wrong weather does.
    const auto shown = [&] {
        forecast.Refresh();
        return std::pair(UI().weather(), forecast.turns[0].picture);
    };

    // Every day of every month is bad, but weather begins only with the second round.
    EXPECT_EQ(shown(), std::pair(QString("UI/Weather/Clear"), QString("UI/Weather/Clear")));
    // Germany ends its turn here and Poland ends its own below; the second round begins with the
    // latter.
    EndTurn();
    // However far off a forecast is, the round under way is never a guess.
    CurrentMap().BaseWeatherPredictionAccuracy = 0;
    EndTurn();
    EXPECT_EQ(shown(), std::pair(QString("UI/Weather/Rain"), QString("UI/Weather/Rain")));
}
} // namespace
