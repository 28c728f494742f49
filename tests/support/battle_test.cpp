/*
 * Drives a whole battle from a test: it makes sides, units and victory points in the model, opens
 * the board scene on them, and then plays through the pointer, keys and touches. Input goes in one
 * frame at a time in virtual time, and Click, Tap, Press and EndTurn end in Settle, so a test can
 * check results at once. Place the units before the battle opens, since Hover and the input
 * methods need the scene's objects.
 */
#include "support/battle_test.h"

#include "battlefield/board_scene.h"
#include "battlefield/game_checks.h"
#include "battlefield/pointer/board_pointer.h"
#include "content/databases.h"
#include "content/official_content.h"
#include "content/unit_instancing.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "model/menu_state.h"

namespace {

// Longer than the set-up's delayed steps, than any fight, and than the time for which a new board ignores taps.
constexpr double kCalmSeconds = 2;

void RunFrame()
{
    Scheduler::Tick(Scheduler::kFrameSeconds);
}

// Runs one frame even for zero seconds, so that a press is seen in a frame of its own before the
// release follows. The end is worked out after that first frame.
void Hold(double p_seconds)
{
    RunFrame();
    for (const double end = Scheduler::UnscaledTime() + p_seconds; Scheduler::UnscaledTime() < end;)
        RunFrame();
}

bool IsAnyUnitMoving()
{
    return std::ranges::any_of(Scenes::Objects(), [](SceneObject* p_object) {
        const auto* counter = dynamic_cast<UnitGO*>(p_object);
        return counter && counter->isMoving;
    });
}

// Current, maximum and base values are set alike, so the unit starts at full strength. The owner
// gives only its country here; joining the owner's list is left to the caller.
std::shared_ptr<Unit> MakeUnit(const Player& p_owner, QLatin1StringView p_type, QLatin1StringView p_filter)
{
    auto unit = std::make_shared<Unit>();
    unit->GenerateNewID();
    unit->Name = "Test unit";
    unit->Country = p_owner.Country;
    unit->Type = unit->OriginalType = p_type;
    unit->FilterType = p_filter;
    unit->Lvl = unit->Range = 1;
    unit->Morale = Unit::kMaxMorale;
    unit->ActionPoints = Unit::kActionPointsPerTurn;
    unit->CurrHP = unit->MaxHP = unit->BaseMaxHP = 100;
    unit->CurrMP = unit->MaxMP = unit->BaseMaxMP = 6;
    unit->CurrAutonomy = unit->MaxAutonomy = unit->BaseMaxAutonomy = 40;
    unit->CurrAmmo = unit->MaxAmmo = 10;
    unit->SoftDamage = unit->BaseSoftDamage = 20;
    unit->HardDamage = unit->BaseHardDamage = 10;
    unit->Visibility = unit->BaseVisibility = 2;
    unit->SupplyPercentage = 100;
    return unit;
}

} // namespace

// The base class has already put the settings back to their defaults, so these changes last for
// the test. The pointers stay good while more sides are added, because the list holds shared
// pointers to the players.
BattleTest::BattleTest()
{
    rules.IsWeather = rules.Partisans = false;
    rules.RandomDamageModifier = 0;
    rules.AutosavesAmount = 0;
    germany = &AddSide(Countries::kNaziGermany, Factions::kAxis);
    poland = &AddSide(Countries::kPoland, Factions::kAllies);
    germany->IsPlayingFirst = true;
}

Unit& BattleTest::AddUnit(Player& p_owner, int p_x, int p_y, QLatin1StringView p_type, QLatin1StringView p_filter)
{
    return Place(MakeUnit(p_owner, p_type, p_filter), p_owner, p_x, p_y);
}

Unit& BattleTest::AddReserve(Player& p_owner, QLatin1StringView p_type, QLatin1StringView p_filter)
{
    const auto unit = MakeUnit(p_owner, p_type, p_filter);
    unit->IsReserve = true;
    p_owner.AddUnit(unit, false);
    return *unit;
}

// The kind is looked up by name and country, so both are set before the unit is filled. A name
// that matches nothing shows as a MaxHP of 0 and is reported as a failure.
Unit& BattleTest::AddRealUnit(const QString& p_kind, Player& p_owner, int p_x, int p_y)
{
    if (OfficialUnits::GetInstance().ListOfficialUnits.empty())
        StaticClass::InstallBaseContent();
    auto unit = std::make_shared<Unit>();
    unit->Name = p_kind;
    unit->Country = p_owner.Country;
    StaticClass::GenerateNewUnit(*unit, StaticClass::GetAllUnits());
    EXPECT_GT(unit->MaxHP, 0) << "There is no such kind: " << qPrintable(p_kind);
    unit->IsReserve = false;
    return Place(unit, p_owner, p_x, p_y);
}

Tile& BattleTest::GiveVP(Player& p_owner, int p_x, int p_y)
{
    Tile& tile = At(p_x, p_y);
    tile.IsVictoryPoint = tile.Capturable = true;
    tile.OwnerName = p_owner.Name;
    return tile;
}

void BattleTest::BuildScene()
{
    CreateBoardScene();
}

void BattleTest::OpenBattle()
{
    // The scene is built through the virtual BuildScene when it loads, so an override in the
    // test's class takes part.
    Scenes::Register(1, SceneNames::kGame, [this] { BuildScene(); });
    EnterScene(SceneNames::kGame);
    Scheduler::RunFor(kCalmSeconds);
}

void BattleTest::StartBattle()
{
    OpenBattle();
    MapGO::instance->StartScenario();
}

void BattleTest::SaveDuel()
{
    NewMap(8, 6).ScenarioName = "Duel";
    AddUnit(*germany, 1, 1);
    AddUnit(*poland, 6, 4);
    GiveVP(*germany, 0, 0);
    GiveVP(*poland, 7, 5);
    Files::MakeFolder(Files::DataPath(kMapsFolder));
    GameData::GetInstance().Save("Duel");
}

// The scene is unloaded after the save and before the load, because its objects point into the
// game that the load replaces. The two side pointers are then looked up again, and any other
// reference to a unit, tile or player from before the call must be dropped as well.
void BattleTest::SaveAndReload()
{
    GameData& game = GameData::GetInstance();
    const QString path = Files::DataPath("reloaded.sav");
    Files::MakeFolder(Files::DataFolder());
    // A game that was never played would draw new weather.
    game.map->timePlayed += 1;
    game.Save("reloaded", path);
    Scenes::Unload();

    game.Load(path);
    MenuState::isLoadedGame = true;
    germany = game.FindPlayerByName(Countries::kNaziGermany);
    poland = game.FindPlayerByName(Countries::kPoland);
    StartBattle();
}

// Replaces the pointer's search for a hex, so the position it is given does not matter. The answer
// holds until the next Hover.
void BattleTest::Hover(int p_x, int p_y)
{
    BoardPointer::instance->findHex = [=](Vec2) { return MapGO::FindHex(p_x, p_y); };
    RunFrame();
}

// Press and release fall in different frames; fed within one frame, the button would be up again
// before anything ran.
void BattleTest::Click(int p_x, int p_y, double p_heldSeconds)
{
    Hover(p_x, p_y);
    Input::FeedKey(KeyCode::Mouse0, true);
    Hold(p_heldSeconds);
    Input::FeedKey(KeyCode::Mouse0, false);
    RunFrame();
    Settle();
}

void BattleTest::Tap(int p_x, int p_y, double p_heldSeconds)
{
    Hover(p_x, p_y);
    Input::FeedTouch(0, TouchPhase::Began, {});
    Hold(p_heldSeconds);
    Input::FeedTouch(0, TouchPhase::Ended, {});
    RunFrame();
    Settle();
}

void BattleTest::Press(KeyCode p_key)
{
    for (const bool isDown : {true, false}) {
        Input::FeedKey(p_key, isDown);
        RunFrame();
    }
    Settle();
}

// Looks again after the calm time, because delayed steps may have set another unit moving. The
// assertion leaves only this method, so a caller goes on after the failure is noted.
void BattleTest::Settle()
{
    do {
        ASSERT_TRUE(Scheduler::RunUntil([] { return !IsAnyUnitMoving(); })) << "A unit never arrives";
        Scheduler::RunFor(kCalmSeconds);
    } while (IsAnyUnitMoving());
}

void BattleTest::EndTurn()
{
    Turns::instance->NextTurnConfirmation();
    Settle();
    // The hand-over panel is closed only when it is up, so this also serves turns that end without
    // one.
    if (Turns::instance->endTurn_Panel.isShown)
        Turns::instance->CloseEndTurnPanel();
}

void BattleTest::ExpectSoundGame()
{
    // Compares the joined text with an empty one, so that a failure prints every broken rule and
    // not just a count.
    EXPECT_EQ(FindBrokenInvariants().join('\n').toStdString(), "");
}
