/*
 * Fills the battle preview from board events. Show copies a preview into the panel's properties
 * and reveals it, while a hidden preview, a cleared selection or an ending turn closes it.
 */
#include "ui/battle/cards/battle_preview_panel.h"

#include "battlefield/board_events.h"

namespace {
std::vector<BreakdownRow> RowsOf(const BattlePreview::Side& p_side)
{
    using enum BreakdownLine::Tone;
    std::vector<BreakdownRow> rows;
    rows.reserve(p_side.breakdown.size());
    // The tone becomes two flags, and a line that is neither gain nor loss has both false.
    for (const BreakdownLine& line : p_side.breakdown)
        rows.push_back({line.label, line.value, line.tone == Gain, line.tone == Loss});
    return rows;
}
} // namespace

void BattlePreviewPanel::OnCreate()
{
    const BoardEvents* board = &BoardEvents::Get();
    connect(board, &BoardEvents::BattlePreviewShown, this, &BattlePreviewPanel::Show);
    for (const auto ending :
         {&BoardEvents::BattlePreviewHidden, &BoardEvents::SelectionCleared, &BoardEvents::TurnEnding})
        connect(board, ending, this, &BattlePreviewPanel::Close);
}

void BattlePreviewPanel::Show(const BattlePreview& p_preview)
{
    attackerFlag = p_preview.attacker.flag;
    defenderFlag = p_preview.defender.flag;
    damageDealt = p_preview.attacker.damageDealt;
    // The damage taken by the attacker is what the defender deals.
    damageTaken = p_preview.defender.damageDealt;
    pointer = QPointF(p_preview.pointer.x, p_preview.pointer.y);
    attackerBreakdown = RowsOf(p_preview.attacker);
    defenderBreakdown = RowsOf(p_preview.defender);
    // Comes last, so the panel opens with its values already set.
    SetShown(true);
}
