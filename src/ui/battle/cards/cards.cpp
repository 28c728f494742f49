/*
 * Creates the battle's nine display objects in one call, each through Scenes::Create.
 */
#include "ui/battle/cards/cards.h"

#include "engine/scenes.h"
#include "ui/battle/cards/battle_preview_panel.h"
#include "ui/battle/cards/resupply_cost.h"
#include "ui/battle/cards/unit_cards.h"
#include "ui/battle/cards/unit_history.h"
#include "ui/panels/economy_cards.h"
#include "ui/panels/forecast.h"
#include "ui/panels/statistics.h"

void CreateCards()
{
    // A card is created only if it is listed here, so a new one needs its own line and its include
    // above.
    Scenes::Create<HoverUnitUI>();
    Scenes::Create<SelectedUnitUI>();
    Scenes::Create<BattlePreviewPanel>();
    Scenes::Create<UnitStatsPanelUI>();
    Scenes::Create<ResupplyCostGO>();
    Scenes::Create<MoneyTooltipGO>();
    Scenes::Create<ManpowerTooltipGO>();
    Scenes::Create<WeatherTooltipGO>();
    Scenes::Create<GraphPanelGO>();
}
