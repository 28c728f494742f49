#include "ui/scenes.h"

#include "battlefield/board_scene.h"
#include "engine/scenes.h"
#include "menus/sound_manager.h"
#include "ui/battle/ui_manager.h"
#include "ui/confirmation.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"

namespace {
void BuildMainMenu()
{
    CreateSharedObjects();
}

// These are there to hear the board's set-up.
void CreateBattlePanels()
{
    Scenes::Create<UIManager>();
}

void BuildGame()
{
    CreateSharedObjects();
    CreateBoardScene(CreateBattlePanels);
}
} // namespace

void CreateSharedObjects()
{
    Scenes::Create<SoundManager>();
    Scenes::Create<Toasts>();
    Scenes::Create<Confirmation>();
    Scenes::Create<Tooltips>();
}

void RegisterScenes()
{
    Scenes::Register(0, SceneNames::kMainMenu, BuildMainMenu);
    Scenes::Register(1, SceneNames::kGame, BuildGame);
}
