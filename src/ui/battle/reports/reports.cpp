/*
 * Creates the five report panels of the battle in one call; from then on they work through their
 * own OnCreate, signals and frame checks.
 */
#include "ui/battle/reports/reports.h"

#include "engine/scenes.h"
#include "ui/battle/reports/end_panel.h"
#include "ui/battle/reports/event_messages.h"
#include "ui/battle/reports/hand_over_panel.h"
#include "ui/battle/reports/objectives_panel.h"
#include "ui/battle/reports/turn_summary.h"

void CreateReports()
{
    Scenes::Create<ObjectivesPanel>();
    Scenes::Create<TurnSummary>();
    Scenes::Create<EventMessages>();
    Scenes::Create<HandOverPanel>();
    Scenes::Create<EndPanel>();
}
