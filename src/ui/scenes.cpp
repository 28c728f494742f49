#include "ui/scenes.h"

#include "engine/scenes.h"
#include "menus/sound_manager.h"
#include "ui/confirmation.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"

namespace {
void BuildMainMenu()
{
    CreateSharedObjects();
}

void BuildGame()
{
    CreateSharedObjects();
}
}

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
