#include "ui/tooltips.h"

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
