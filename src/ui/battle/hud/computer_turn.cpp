/*
 * Mirrors the label, progress and visibility of each AIEvents panel report in this panel.
 */
#include "ui/battle/hud/computer_turn.h"

#include "ai/ai_events.h"

void ComputerTurn::OnCreate()
{
    connect(&AIEvents::Get(), &AIEvents::PanelChanged, this, [this](const AIPlayingPanel& p_panel) {
        label = p_panel.label;
        progress = p_panel.loadingBar;
        SetShown(p_panel.isShown);
    });
}
