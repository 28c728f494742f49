#include "ui/scenes.h"

#include "ai/ai.h"
#include "battlefield/board_scene.h"
#include "engine/scenes.h"
#include "menus/campaign_choice.h"
#include "menus/iron_man.h"
#include "menus/main_menu.h"
#include "menus/quick_game.h"
#include "menus/saves_panel.h"
#include "menus/settings_menu.h"
#include "menus/sound_manager.h"
#include "ui/battle/hud/hud.h"
#include "ui/battle/map/map_views.h"
#include "ui/confirmation.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"

namespace {
void BuildMainMenu()
{
    CreateSharedObjects();
    MainMenu* menu = Scenes::Create<MainMenu>();
    Scenes::Create<IronmanTooltip>();
    menu->Manage(Scenes::Create<CampaignGO>());
    menu->Manage(Scenes::Create<TwoPlayers>());
    menu->Manage(Scenes::Create<LoadGO>());
    menu->Manage(Scenes::Create<Settings>());
}

// These are there to hear the board's set-up.
void CreateBattlePanels()
{
    CreateHud();
}

void BuildGame()
{
    CreateSharedObjects();
    CreateBoardScene(CreateBattlePanels);
    Scenes::Create<AI>();
    CreateMapViews();
    Scenes::Create<InGameSaveLoadGO>();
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
