#pragma once

#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/key_code.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "support/model_test.h"
#include "turns/turns.h"

// Germany, which moves first, against Poland: two humans on a summer map. Weather, partisans, random damage and
// autosaves are off. Draw a map, place units, hand out victory points, then StartBattle.
class BattleTest : public ModelTest {
protected:
    BattleTest();

    // Of no kind in the database, so the set-up leaves its values alone: 100 HP, 6 MP, attacks 20/10/0, range 1,
    // sight 2, 10 rounds and 40 fuel.
    static Unit& AddUnit(Player& p_owner, int p_x, int p_y, QLatin1StringView p_type = UnitType::kInfantry,
                         QLatin1StringView p_filter = UnitFilter::kInfantry);
    static Unit& AddReserve(Player& p_owner, QLatin1StringView p_type = UnitType::kInfantry,
                            QLatin1StringView p_filter = UnitFilter::kInfantry);
    // A kind of the owner's country from the real databases, which from then on also give the terrain its values.
    static Unit& AddRealUnit(const QString& p_kind, Player& p_owner, int p_x, int p_y);
    static Tile& GiveVP(Player& p_owner, int p_x, int p_y);
    // An infantry unit and a victory point for each side on 8x6, saved among the maps as "Duel", for hosting online.
    void SaveDuel();

    // Builds the scene and waits out the set-up; StartBattle also presses the start button.
    void OpenBattle();
    void StartBattle();
    // Saves the game and opens the file as a loaded game. Every record is new, `germany` and `poland` included.
    void SaveAndReload();
    // Override it to add the computer opponent or panels.
    virtual void BuildScene();

    static TileGO& Hex(int p_x, int p_y) { return *MapGO::FindHex(p_x, p_y); }
    static void Hover(int p_x, int p_y);
    // These three settle afterwards.
    static void Click(int p_x, int p_y, double p_heldSeconds = 0);
    static void Tap(int p_x, int p_y, double p_heldSeconds = 0);
    static void Press(KeyCode p_key);
    // Until no unit moves, and answering fire and fallen counters are done with.
    static void Settle();
    // Also goes through the hand-over to the next human.
    static void EndTurn();
    static void ExpectSoundGame();

    template <class Signal, class Slot> void On(Signal p_signal, Slot p_slot)
    {
        QObject::connect(&BoardEvents::Get(), p_signal, &_listener, p_slot);
    }

    PlayerSettings& rules = PlayerSettings::GetInstance();
    Player* germany = nullptr;
    Player* poland = nullptr;

private:
    QObject _listener;
};
