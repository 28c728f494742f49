/*
 * Builds the table of the last turn from every player's counters and shows it when a signal or the
 * player asks for it. ShowPreviousTurnSummary works as a toggle and does nothing in the first
 * player's first turn. SortEndTurnSummary reorders the rows already shown without counting again.
 */
#include "ui/battle/reports/turn_summary.h"

#include "battlefield/board_events.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/turn_state.h"
#include "ui/battle/ui_manager.h"

namespace {
StatisticsRow SummariseTurn(const Player& p_side)
{
    using namespace FigureTone;
    StatisticsRow row;
    row.countryName = StaticClass::GetLocalizedCountry(p_side.Country).remove('.');
    row.flag = StaticClass::GetFlagSprite(p_side.Country);
    // Two counters make up each figure: with 3 in the backup and 1 in the running one, the table
    // shows 4.
    row.unitsDestroyed = p_side.TurnUnitsDestroyedBackup + p_side.TurnUnitsDestroyed;
    row.unitsLost = p_side.TurnUnitsLostBackup + p_side.TurnUnitsLost;
    row.unitsBuilt = p_side.TurnUnitsBoughtBackup + p_side.TurnUnitsBought;
    row.moneySpent = p_side.TurnMoneySpentBackup + p_side.TurnMoneySpent;
    // Refunds can outweigh what was spent.
    row.moneySpentText = QString::number(row.moneySpent).replace('-', '+');
    // What the current side has just been paid belongs to the turn that is beginning.
    row.moneyEarned = p_side.TurnMoneyEarnedBackup + (&p_side == TurnState::currPlayer ? 0 : p_side.TurnMoneyEarned);

    row.ToneUnitCounts();
    // A net spending of -50 is printed as "+50" and takes the green of a gain; 0 is grey.
    row.tones["moneySpentText"] = BySign(row.moneySpent, kRed, kGrey, kGreen);
    row.tones["moneyEarned"] = BySign(row.moneyEarned, kGreen, kGrey, kRed);
    return row;
}
} // namespace

void TurnSummary::OnCreate()
{
    UIManager::Register(BattlePanel::TurnSummary, this, {}, [this] { ShowPreviousTurnSummary(true); });
    connect(&BoardEvents::Get(), &BoardEvents::PreviousTurnSummaryDue, this,
            [this] { ShowPreviousTurnSummary(false); });
    connect(&BoardEvents::Get(), &BoardEvents::ScenarioStarted, this, [this] {
        // The call would close a summary that is already open, so it is made only when none is.
        if (!IsShown())
            ShowPreviousTurnSummary(false);
    });
}

void TurnSummary::ShowPreviousTurnSummary(bool p_makeClickSound)
{
    const Player& current = *TurnState::currPlayer;
    if (CurrentMap().turnCount == 1 && current.IsPlayingFirst)
        return;
    if (p_makeClickSound)
        PlayClick();
    // On a computer's turn this hides the panel and builds no rows.
    if (IsShown() || current.IsComputer)
        return SetShown(false);

    std::vector<StatisticsRow> sides;
    for (const auto& side : GameData::GetInstance().listOfPlayers)
        sides.push_back(SummariseTurn(*side));
    rows = std::move(sides);
    // The rows are back in the players' order, so no column is named as sorted.
    sortKey = QString();
    SetShown(true);
}

void TurnSummary::SortEndTurnSummary(const QString& p_dataType)
{
    PlayClick();
    ShowSorted({rows.begin(), rows.end()}, p_dataType);
}

void TurnSummary::Close()
{
    PlayClick();
    SetShown(false);
}
