/*
 * Passes the model's dismissal of tooltips on to QML and answers its questions about settings and
 * game speed.
 */
#include "ui/tooltips.h"

#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/player_settings.h"

void Tooltips::OnCreate()
{
    connect(&ModelEvents::Get(), &ModelEvents::TooltipDismissed, this, &Tooltips::dismissed);
}

bool Tooltips::AreEnabled() const
{
    return PlayerSettings::GetInstance().ShowTooltips;
}

QString Tooltips::DescribeGameSpeed() const
{
    // Read from the current map at each call; 7 days give "7" followed by the translated unit.
    return LocalizationManager::Translate("txt-game speed") + ": " +
           QString::number(CurrentMap().NumberOfDaysThatGoesByPerTurn) + u' ' +
           LocalizationManager::Translate("txt-days per turn");
}
