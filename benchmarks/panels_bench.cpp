/*
 * Times the battle's panels: the store on a small board, the others in a large game with many
 * countries and notices. Every benchmark starts a headless battle, creates the shared objects and
 * the panels, and then reaches the panels through their static instances, so that set-up has to
 * come first. The set-up is outside the loops, and the scenes are unloaded at the end.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/scenes.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/turn_state.h"
#include "support/large_game.h"
#include "ui/battle/store/store.h"
#include "ui/battle/ui_manager.h"
#include "ui/panels/diplomacy.h"
#include "ui/panels/notifications.h"
#include "ui/panels/order_of_battle.h"
#include "ui/panels/territory.h"
#include "ui/scenes.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSides = 40;
constexpr int kNotices = 200;

void OpenStore(benchmark::State& p_state)
{
    MakeLargeGame(50, 100);
    StartHeadlessBattle();
    CreateSharedObjects();
    CreateBattlePanels();
    for (auto _ : p_state) {
        // The store is opened and closed in one iteration, so the time covers both.
        StoreGO::instance->OpenPanelInPurchaseMode();
        StoreGO::instance->CloseStorePanel();
    }
    Scenes::Unload();
}
BENCHMARK(OpenStore)->Unit(benchmark::kMillisecond);

// 40 countries, and 1,000 units on each of the two sides at war.
void StartLargeStaffGame()
{
    MakeLargeGame(100, 2000);
    AddBystanders(kSides);
    // The notices are posted before the battle starts and the panels exist. Each has its own
    // number in its text, and every third one, 67 of the 200, is posted with the last flag true.
    for (int notice = 0; notice < kNotices; ++notice)
        Notification::Post(NotificationTypes::UNIT_LOW_HEALTH, GameData::GetInstance().listOfPlayers[0]->Name,
                           float(notice), 1, "Rifles " + QString::number(notice), notice % 3 == 0);
    StartHeadlessBattle();
    CreateSharedObjects();
    CreateBattlePanels();
}

void OpenDiplomacy(benchmark::State& p_state)
{
    StartLargeStaffGame();
    for (auto _ : p_state) {
        // Two calls an iteration: the figure is for the pair, not for one call.
        UIManager::instance->ManageDiplomacyPanel();
        UIManager::instance->ManageDiplomacyPanel();
    }
    p_state.counters["rows"] = DiplomacyGO::instance->sides.Count();
    Scenes::Unload();
}
BENCHMARK(OpenDiplomacy)->Unit(benchmark::kMillisecond);

void OpenOrderOfBattle(benchmark::State& p_state)
{
    StartLargeStaffGame();
    OrderOfBattleGO& army = *OrderOfBattleGO::instance;
    for (auto _ : p_state) {
        army.ManageOOB();
        // Counted between the two calls, while the second has yet to run.
        p_state.counters["rows"] = army.units.Count();
        army.ManageOOB();
    }
    Scenes::Unload();
}
BENCHMARK(OpenOrderOfBattle)->Unit(benchmark::kMillisecond);

// A letter typed into the search field, and taken back.
void SearchOrderOfBattle(benchmark::State& p_state)
{
    StartLargeStaffGame();
    OrderOfBattleGO& army = *OrderOfBattleGO::instance;
    // Called once before the loop, so only the two searches are timed. Ending on the empty text
    // gives each iteration the same start.
    army.ManageOOB();
    for (auto _ : p_state) {
        army.SetSearch("c");
        army.SetSearch("");
    }
    Scenes::Unload();
}
BENCHMARK(SearchOrderOfBattle)->Unit(benchmark::kMillisecond);

// Every town of the side picked for the tile transfer, one click at a time.
void PickEveryTown(benchmark::State& p_state)
{
    StartLargeStaffGame();
    TilesManagerGO& territory = *TilesManagerGO::instance;
    // The towns are gathered beforehand, so going through all the victory points is not part of
    // the time.
    std::vector<TileGO*> towns;
    for (TileGO* hex : MapGO::listOfAllVps)
        if (hex->tile->ownerPlayer == TurnState::currPlayer)
            towns.push_back(hex);
    for (auto _ : p_state) {
        territory.EnableTilesManagerPanel();
        // Every town is clicked again in each iteration, between enabling the panel and disabling
        // it, so the time grows with the number of towns.
        for (TileGO* town : towns)
            territory.ClickedOnTile(*town);
        territory.DisableTilesManagerPanel();
    }
    // This is the number of towns clicked, not a count taken from the panel.
    p_state.counters["rows"] = double(towns.size());
    Scenes::Unload();
}
BENCHMARK(PickEveryTown)->Unit(benchmark::kMillisecond);

void ListNotifications(benchmark::State& p_state)
{
    StartLargeStaffGame();
    for (auto _ : p_state)
        emit BoardEvents::Get().NotificationsChanged();
    p_state.counters["rows"] = NotificationManager::instance->buttons.Count();
    Scenes::Unload();
}
BENCHMARK(ListNotifications)->Unit(benchmark::kMillisecond);

} // namespace
