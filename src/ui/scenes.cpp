/*
 * Builds the objects of the three scenes and registers a builder for each. Every builder starts
 * with CreateSharedObjects, so the toasts and the confirmation exist before the panels that call
 * on them. The battle and the map editor share the map views, the reserve and the store.
 */
#include "ui/scenes.h"

#include "ai/ai.h"
#include "battlefield/board_scene.h"
#include "battlefield/map_go.h"
#include "editor/content/content_editors.h"
#include "editor/events/event_panel.h"
#include "editor/map_editor.h"
#include "editor/map_list.h"
#include "engine/scenes.h"
#include "menus/campaign_choice.h"
#include "menus/generator_panel.h"
#include "menus/iron_man.h"
#include "menus/main_menu.h"
#include "menus/quick_game.h"
#include "menus/saves_panel.h"
#include "menus/settings_menu.h"
#include "menus/sound_manager.h"
#include "online/chat_box.h"
#include "online/host_panel.h"
#include "online/lobby.h"
#include "online/multiplayer_menu.h"
#include "online/pbem_turns.h"
#include "online/room_panel.h"
#include "ui/battle/cards/cards.h"
#include "ui/battle/hud/hud.h"
#include "ui/battle/map/map_views.h"
#include "ui/battle/reports/reports.h"
#include "ui/battle/reserve/reserve_panel.h"
#include "ui/battle/store/store.h"
#include "ui/confirmation.h"
#include "ui/panels/diplomacy.h"
#include "ui/panels/notifications.h"
#include "ui/panels/order_of_battle.h"
#include "ui/panels/policies_panel.h"
#include "ui/panels/receiver_choice.h"
#include "ui/panels/research.h"
#include "ui/panels/territory.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"

namespace {
// The main menu is created first because the other menus are handed to it through Manage, and the
// content editors receive it too. The tooltip, host, chat, lobby and room objects are created
// without being handed over.
void BuildMainMenu()
{
    CreateSharedObjects();
    MainMenu* menu = Scenes::Create<MainMenu>();
    Scenes::Create<IronmanTooltip>();
    menu->Manage(Scenes::Create<CampaignGO>());
    menu->Manage(Scenes::Create<TwoPlayers>());
    menu->Manage(Scenes::Create<MapGeneratorGO>());
    menu->Manage(Scenes::Create<LoadGO>());
    menu->Manage(Scenes::Create<Settings>());
    CreateContentEditors(*menu);
    menu->Manage(Scenes::Create<MapEditorMenu>());
    menu->Manage(Scenes::Create<MultiplayerMenu>());
    Scenes::Create<HostPanel>();
    Scenes::Create<MultiplayerChat>();
    Scenes::Create<LobbyPanel>();
    Scenes::Create<RoomPanel>();
}

void BuildGame()
{
    CreateSharedObjects();
    // The panels' builder is passed on, not called, so that the board scene can run it at the
    // right moment of its set-up.
    CreateBoardScene(CreateBattlePanels);
    Scenes::Create<AI>();
    CreateMapViews();
    Scenes::Create<InGameSaveLoadGO>();
}
void BuildMapEditor()
{
    CreateSharedObjects();
    // A file that could not be opened leaves no board, and the editor goes back to the menu.
    if (!Scenes::Create<MapEditorGO>()->hasBoard)
        return;
    // From here on a board exists, which the check above has made sure of.
    Scenes::Create<MapGO>();
    CreateMapViews();
    // Units are bought for the selected side and placed from its reserve.
    Scenes::Create<ReservePanelGO>();
    Scenes::Create<StoreGO>();
    Scenes::Create<EventPanelGO>();
}
} // namespace

void CreateSharedObjects()
{
    Scenes::Create<SoundManager>();
    Scenes::Create<Toasts>();
    Scenes::Create<Confirmation>();
    Scenes::Create<Tooltips>();
}

// Panels find one another through their instance handles: TilesManagerGO asks ReceiverChoice for a
// receiver without testing for null, so a scene that has the former needs the latter.
void CreateBattlePanels()
{
    CreateHud();
    CreateCards();
    CreateReports();
    Scenes::Create<PbemTurns>();
    Scenes::Create<ReceiverChoice>();
    Scenes::Create<TechTreeGO>();
    Scenes::Create<PoliciesGO>();
    Scenes::Create<DiplomacyGO>();
    Scenes::Create<TilesManagerGO>();
    Scenes::Create<OrderOfBattleGO>();
    Scenes::Create<NotificationManager>();
    Scenes::Create<ReservePanelGO>();
    Scenes::Create<StoreGO>();
}

// The builders are passed as functions. Since the name also picks the QML file, changing a name
// constant means renaming that file.
void RegisterScenes()
{
    Scenes::Register(0, SceneNames::kMainMenu, BuildMainMenu);
    Scenes::Register(1, SceneNames::kGame, BuildGame);
    Scenes::Register(2, SceneNames::kMapEditor, BuildMapEditor);
}
