/*
 * Checks that the game has a map and a side, then creates the turn engine, the caller's interface,
 * the board and its pointer, in that order.
 */
#include "battlefield/board_scene.h"

#include "battlefield/map_go.h"
#include "battlefield/pointer/board_pointer.h"
#include "engine/error.h"
#include "engine/scenes.h"
#include "model/game_data.h"
#include "turns/turns.h"

void CreateBoardScene(const std::function<void()>& p_createInterface)
{
    const GameData& game = GameData::GetInstance();
    if (!game.map || game.listOfPlayers.empty())
        throw Error("A battle needs a map and at least one side.");

    Scenes::Create<Turns>();
    // An empty function counts as false, so a battle can be built without an interface.
    if (p_createInterface)
        p_createInterface();
    Scenes::Create<MapGO>();
    Scenes::Create<BoardPointer>();
}
