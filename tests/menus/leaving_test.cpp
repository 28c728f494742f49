/*
 * Leaves a battle while something is still under way and checks that the next scene comes up
 * whole. Every case pairs a moment with a way out. The test saves a second game first, opens the
 * battle, sets the moment going, leaves at once and then lets time run on, so that work left over
 * from the old scene would show itself.
 */
#include "battlefield/battle_state.h"
#include "battlefield/combat_fixture.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "menus/saves_panel.h"
#include "model/menu_state.h"
#include "ui/battle/ui_manager.h"
#include "ui/scenes.h"

namespace {

// What is under way when the player leaves.
enum class Moment { ComputerTurn, Walk, Fight };
// Where the player goes.
enum class Way { MainMenu, AnotherGame };

// The name becomes the end of the test's name, so it must be unique and hold only letters, digits
// or underscores.
struct Case {
    Moment moment;
    Way way;
    const char* name;
};

// The cast gives null for scene objects that are not units, and these are passed over.
bool IsAnyUnitMoving()
{
    return std::ranges::any_of(Scenes::Objects(), [](SceneObject* p_object) {
        const auto* counter = dynamic_cast<UnitGO*>(p_object);
        return counter && counter->isMoving;
    });
}

// Germany against Poland in the whole battle scene, with its panels and the computer. Whatever is on its way when the
// player leaves, by the menu or by loading a game, must end with the scene and touch nothing that is gone.
class LeavingABattle : public CombatTest, public testing::WithParamInterface<Case> {
protected:
    LeavingABattle()
    {
        // Germany is played by the computer only in that one case; in the others the test gives
        // the orders itself.
        germany->IsComputer = GetParam().moment == Moment::ComputerTurn;
        // Quick movement is off so that a walk lasts long enough to be interrupted.
        rules.IsQuickMovement = false;
        rules.ISHistoricalFocus = rules.Manpower = rules.Upkeep = rules.TechTree = rules.ProductionTakesTime = false;
        attacker = &AddTank(*germany, 1, 1);
        AddUnit(*germany, 5, 1);
        defender = &AddUnit(*poland, 1, 2);
        AddUnit(*poland, 2, 2);
        AddUnit(*poland, 6, 6);
        GiveVP(*germany, 0, 0);
        GiveVP(*poland, 6, 7);
    }

    static void Open()
    {
        RegisterScenes();
        EnterScene(SceneNames::kGame);
        Scheduler::RunFor(2);
        MapGO::instance->StartScenario();
    }

    void SetGoing() const
    {
        switch (GetParam().moment) {
        case Moment::ComputerTurn:
            // Both conditions are needed: the computer may be playing while no unit is on its way
            // yet.
            ASSERT_TRUE(Scheduler::RunUntil([] { return AIState::isPlaying && IsAnyUnitMoving(); }, 60));
            break;
        case Moment::Walk: {
            UnitGO& counter = *attacker->unitGO;
            counter.SelectUnit(false);
            ASSERT_FALSE(counter.listOfpotentialTiles.empty());
            counter.MoveUnitToTile(*counter.listOfpotentialTiles.back());
            // One frame is enough to start the walk and too short to end it, which the next line
            // confirms.
            Scheduler::Tick(Scheduler::kFrameSeconds);
            ASSERT_TRUE(counter.isMoving);
            break;
        }
        // No time is run here after the order, so the player leaves with the fight just begun.
        case Moment::Fight: Order(*attacker, *defender); break;
        }
    }

    static void Leave(const QString& p_otherGame)
    {
        if (GetParam().way == Way::MainMenu) {
            UIManager::instance->GoToMainMenu();
        } else {
            InGameSaveLoadGO::instance->selectedPath = p_otherGame;
            InGameSaveLoadGO::instance->Load();
        }
    }

    Unit* attacker = nullptr;
    Unit* defender = nullptr;
};

TEST_P(LeavingABattle, LeavesNothingBehind)
{
    // Saved before the battle opens, so the file holds the fixture's untouched position.
    const QString otherGame = Files::DataPath(QString(kSavesFolder) + "/Other.sav");
    Files::MakeFolder(Files::DataPath(kSavesFolder));
    GameData::GetInstance().SaveToSavesFolder("Other");
    Open();
    SetGoing();
    Leave(otherGame);

    const QString destination = GetParam().way == Way::MainMenu ? SceneNames::kMainMenu : SceneNames::kGame;
    ASSERT_TRUE(Scheduler::RunUntil([] { return !Scenes::IsLoadPending(); }, 5));
    // The load is over, but time runs on so that a late step of the old battle would strike while
    // the new scene stands.
    Scheduler::RunFor(5);
    EXPECT_EQ(Scenes::ActiveName(), destination);
    if (GetParam().way == Way::AnotherGame) {
        ASSERT_TRUE(MapGO::instance);
        EXPECT_EQ(MenuState::selectedMap, otherGame);
        ExpectSoundGame();
    }
}

// Three moments by two ways make six cases; a new moment or way needs its own rows here.
constexpr Case kCases[] = {
    {Moment::ComputerTurn, Way::MainMenu, "ComputerTurnToTheMenu"},
    {Moment::ComputerTurn, Way::AnotherGame, "ComputerTurnToAnotherGame"},
    {Moment::Walk, Way::MainMenu, "WalkToTheMenu"},
    {Moment::Walk, Way::AnotherGame, "WalkToAnotherGame"},
    {Moment::Fight, Way::MainMenu, "FightToTheMenu"},
    {Moment::Fight, Way::AnotherGame, "FightToAnotherGame"},
};

// With the empty prefix a case reads LeavingABattle.LeavesNothingBehind/WalkToTheMenu.
INSTANTIATE_TEST_SUITE_P(, LeavingABattle, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& p_case) { return std::string(p_case.param.name); });

} // namespace
