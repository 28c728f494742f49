/*
 * Plays one whole scenario through the real interface, with each order given as a click on a named
 * button or on a hex's pixel, while the game's own lists are read to decide where to click. The
 * fixture reaches the main menu, Begin opens the battle, and each round then clears dialogs, buys
 * or deploys, commands each unit in turn and ends the turn. Selection ties the steps together: a
 * hex must be picked before the reach, target and order data can be read for its unit.
 * MapGO::isOver is checked between steps, since a strike may finish the battle mid-round.
 */
#include "battlefield/camera/camera_go.h"
#include "battlefield/map_go.h"
#include "battlefield/unit_go.h"
#include "engine/random.h"
#include "engine/scenes.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "support/window/window_test.h"
#include "ui/battle/store/store.h"

namespace {
// An upper limit, not a target: the loop stops as soon as the battle is over, and the test fails
// if this many rounds pass without an end.
constexpr int kRoundsToWin = 30;
constexpr int kBuyingRound = 5;

// A newcomer's first battle, from the main menu to the victory panel, with nothing but the mouse. Each round the
// troops go for the nearest objective that the enemy still holds and strike whatever they can reach; one unit always
// stays in each objective already taken, as the briefing asks.
class Tutorial : public WindowTest {
protected:
    Tutorial()
    {
        Random::FixAllSources(3);
        Resize(kTablet);
        Enter(SceneNames::kMainMenu);
        FastForward(1);
        // Pick works out a pixel from the camera's position, so the view must not drift when the
        // pointer rests near a border.
        PlayerSettings::GetInstance().MoveCameraWithMouseOnEdge = false;
    }

    // Dereferences the human player on each call, so it is usable only once a battle has set one.
    static Player& Us() { return *TurnState::humanPlayer; }

    void Begin()
    {
        for (const char* button : {"play", "openScenarios", "file.Tutorial"})
            Click(button);
        FastForward(1);
        Screenshot("tutorial-choice");
        for (const char* button : {"side.0.player", "side.0.first", "scenarios.start"})
            Click(button);
        ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kGame; }, 10));
        FastForward(2);
        Screenshot("tutorial-briefing");
        Click("start.button");
        FastForward(2);
    }

    // The camera is centred and settled before the pixel is computed; converting earlier would
    // give a point for the old view and the click would land on another hex. The closing wait
    // gives a move or strike time to play out.
    void Pick(const TileGO& p_hex)
    {
        CameraGO::instance->SetPosition(p_hex.position);
        Settle();
        const Vec2 pixel = CameraGO::instance->cam.ToPixel(p_hex.position);
        Click(QPoint(qRound(pixel.x), qRound(pixel.y)));
        FastForward(3);
    }

    // Lessons, news and questions that a round may bring up.
    void ReadTheNews()
    {
        // Closes one panel per pass, as closing one may uncover another, and leaves at the first
        // pass that finds none. The limit of ten keeps a panel that won't close from hanging the
        // test.
        for (int shown = 0; shown < 10; ++shown) {
            if (IsVisible("event.ok"))
                Click("event.ok");
            else if (IsVisible("relationship.close"))
                Click("relationship.close");
            else if (IsVisible("confirmation.no"))
                Click("confirmation.no");
            else
                return;
        }
    }

    // Built afresh on each call, so an objective drops out once taken. Hexes without an owner
    // count as still to take.
    static std::vector<TileGO*> ObjectivesToTake()
    {
        std::vector<TileGO*> objectives;
        for (TileGO* hex : MapGO::listOfAllVps)
            if (hex->tile->PrimaryObjective && hex->tile->ownerPlayer != &Us())
                objectives.push_back(hex);
        return objectives;
    }

    static bool Holds(const UnitGO& p_counter)
    {
        const Tile& here = *p_counter.tileGO->tile;
        return here.PrimaryObjective && here.ownerPlayer == &Us();
    }

    static int DistanceToGoal(const TileGO& p_hex)
    {
        int nearest = std::numeric_limits<int>::max();
        for (const TileGO* objective : ObjectivesToTake())
            nearest = std::min(nearest, StaticClass::GetHeuristicDistance(*p_hex.tile, *objective->tile));
        return nearest;
    }

    // As far along the road to the nearest objective as it can go today. The game's own route search knows the
    // rivers and the bridges; while the enemy holds the objective, the road ends beside it.
    static TileGO* Nearer(UnitGO& p_counter)
    {
        // The search leaves its result in the unit's currentPath, which the next search replaces,
        // so the best route is copied out. Shortest means fewest hexes, and a tie keeps the
        // earlier one.
        std::vector<TileGO*> route;
        for (const TileGO* objective : ObjectivesToTake()) {
            std::vector<Tile*> ends{objective->tile};
            ends.insert(ends.end(), objective->tile->neighbours.begin(), objective->tile->neighbours.end());
            for (Tile* end : ends) {
                p_counter.GetPathToTile(*end, true, false);
                if (!p_counter.currentPath.empty() && (route.empty() || p_counter.currentPath.size() < route.size()))
                    route = p_counter.currentPath;
            }
        }
        // Walks back from the far end: if a route has six hexes and only the first three are
        // within reach, the third is tried first, then the second if a unit stands there. Null
        // means that no hex qualifies, and the unit stays put.
        for (auto hex = route.rbegin(); hex != route.rend(); ++hex)
            if (Contains(p_counter.listOfpotentialTiles, *hex) && !(*hex)->groundUnitGO && !(*hex)->airUnitGO)
                return *hex;
        return nullptr;
    }

    // Reads the selected unit's buttons, so the unit must be picked first. With a MaxHP of 10, 4
    // counts as worn and 5 does not; with a MaxAutonomy of 30, 9 does and 10 does not.
    bool Resupply(const Unit& p_unit)
    {
        const bool isWorn =
            p_unit.CurrAmmo == 0 || p_unit.CurrAutonomy < p_unit.MaxAutonomy / 3 || p_unit.CurrHP < p_unit.MaxHP / 2;
        for (const char* order : {"order.resupply-health", "order.resupply-all"}) {
            const QQuickItem* button = Find(order);
            if (isWorn && button && button->isEnabled()) {
                Click(order);
                return true;
            }
        }
        return false;
    }

    // On a hex with both, the ground unit is the one weighed. Equal health keeps the first found,
    // and an empty list gives null.
    static TileGO* WeakestTarget()
    {
        TileGO* weakest = nullptr;
        int least = std::numeric_limits<int>::max();
        for (TileGO* hex : MapGO::listOfTargetedUnit) {
            const Handle<UnitGO>& enemy = hex->groundUnitGO ? hex->groundUnitGO : hex->airUnitGO;
            if (enemy && enemy->unit->CurrHP < least) {
                weakest = hex;
                least = enemy->unit->CurrHP;
            }
        }
        return weakest;
    }

    void Strike()
    {
        if (TileGO* target = WeakestTarget()) {
            Pick(*target);
            ReadTheNews();
        }
    }

    void Command(UnitGO& p_counter)
    {
        Pick(*p_counter.tileGO);
        // The click may not have selected this unit, and any order given now would go to something
        // else.
        if (MapGO::selectedUnitGO.Get() != &p_counter)
            return;
        if (Resupply(*p_counter.unit))
            return;
        Strike();
        // The strike may have ended the battle or cleared the selection, so both are tested before
        // the unit is read again. Planes and units holding an objective strike but don't advance.
        if (!MapGO::isOver && MapGO::selectedUnitGO && !p_counter.unit->IsPlane() && !Holds(p_counter)) {
            if (TileGO* nearer = Nearer(p_counter)) {
                Pick(*nearer);
                // A second try, as the new hex may bring other enemies within reach.
                Strike();
            }
        }
        if (IsVisible("hud.unselect"))
            Click("hud.unselect");
    }

    // The lesson of the fifth day: a unit bought, which waits in the reserve until it is ready.
    void Buy()
    {
        Click("hud.store");
        const QString kind = StoreGO::instance->catalogue[0].name;
        Click("store.add." + kind);
        Screenshot("tutorial-store");
        Click("store.buy");
        if (!IsVisible("reserve"))
            Click("hud.reserve");
        Screenshot("tutorial-reserve");
        Click("reserve.close");
    }

    // Placed on the first of the marked hexes.
    bool Deploy()
    {
        if (std::ranges::none_of(Us().ListOfUnits, &Unit::IsReserve))
            return false;
        Click("hud.reserve");
        Click("reserve.unit.0");
        // Noted before the click, which may change the list, so the result tells whether a hex was
        // on offer.
        const bool isReady = !MapGO::listOfSpawnableTiles.empty();
        if (isReady)
            Pick(**MapGO::listOfSpawnableTiles.begin());
        if (IsVisible("reserve.close"))
            Click("reserve.close");
        return isReady;
    }

    void EndTurn()
    {
        // Saved before the click, so the wait below can tell that the count has moved on.
        const int turn = CurrentMap().turnCount;
        Click("hud.endTurn");
        // Must be answered here: ReadTheNews would reply no and the turn would not end.
        if (IsVisible("confirmation.yes"))
            Click("confirmation.yes");
        ASSERT_TRUE(FastForwardUntil([&] { return CurrentMap().turnCount > turn || MapGO::isOver; }));
        FastForward(2);
        ReadTheNews();
        if (IsVisible("summary.close"))
            Click("summary.close");
    }
};

TEST_F(Tutorial, IsPlayedToVictoryWithTheMouse)
{
    Begin();
    bool hasDeployed = false;
    for (int round = 1; round <= kRoundsToWin && !MapGO::isOver; ++round) {
        ReadTheNews();
        if (round == kBuyingRound)
            Buy();
        // Once a deployment succeeds, the short circuit keeps Deploy from being called again.
        hasDeployed = hasDeployed || Deploy();
        // A separate list of handles, since fighting may change the player's own list during the
        // loop. Each handle is tested again just before use, because a unit may be lost before its
        // go.
        std::vector<Handle<UnitGO>> army;
        for (const auto& unit : Us().ListOfUnits)
            if (unit->unitGO && !unit->IsReserve)
                army.push_back(unit->unitGO);
        for (const Handle<UnitGO>& counter : army)
            if (counter && !MapGO::isOver)
                Command(*counter);
        if (round == 1)
            Screenshot("tutorial-first-moves");
        if (!MapGO::isOver)
            EndTurn();
    }
    // Stops the test here if the battle is unfinished, as the checks below need the end panel.
    ASSERT_TRUE(MapGO::isOver) << "still fighting after " << kRoundsToWin << " rounds";
    FastForward(2);
    EXPECT_TRUE(hasDeployed);
    EXPECT_EQ(TextOf("end.title"), "Victory!");
    InspectAtEverySize("tutorial-victory");
    Click("end.mainMenu");
    EXPECT_EQ(Scenes::ActiveName(), SceneNames::kMainMenu);
}
} // namespace
