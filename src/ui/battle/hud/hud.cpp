/*
 * Creates the interface manager first and then the seven other parts of the battle HUD, one
 * Scenes::Create call after another, so that the manager is already there when the panels are
 * made.
 */
#include "ui/battle/hud/hud.h"

#include "engine/scenes.h"
#include "ui/battle/hud/action_bar.h"
#include "ui/battle/hud/battle_chat.h"
#include "ui/battle/hud/computer_turn.h"
#include "ui/battle/hud/core_units.h"
#include "ui/battle/hud/hex_box.h"
#include "ui/battle/hud/relationship_windows.h"
#include "ui/battle/hud/start_panel.h"
#include "ui/battle/ui_manager.h"

void CreateHud()
{
    Scenes::Create<UIManager>();
    Scenes::Create<StartPanel>();
    Scenes::Create<ActionBar>();
    Scenes::Create<HexBox>();
    Scenes::Create<ComputerTurn>();
    Scenes::Create<RelationshipWindows>();
    Scenes::Create<CoreUnits>();
    Scenes::Create<BattleChat>();
}
