/*
 * Closes a side's turn counters and files a snapshot of its strength under the turn number.
 * AddTurnStats fills the snapshot from the side's current money, manpower and victory points and
 * from the counting methods below, which leave out units in reserve.
 */
#include "model/board_queries.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/statistic.h"
#include "model/tile.h"
#include "model/unit.h"

#include <algorithm>
#include <utility>

void Player::BackupTurnStatsAndReset()
{
    // std::exchange stores 0 and returns the old value. A second call in the same turn would
    // therefore overwrite the backups with whatever little has been counted since.
    TurnUnitsBoughtBackup = std::exchange(TurnUnitsBought, 0);
    TurnUnitsDestroyedBackup = std::exchange(TurnUnitsDestroyed, 0);
    TurnUnitsLostBackup = std::exchange(TurnUnitsLost, 0);
    TurnMoneySpentBackup = std::exchange(TurnMoneySpent, 0);
    TurnMoneyEarnedBackup = std::exchange(TurnMoneyEarned, 0);
}

void Player::AddTurnStats()
{
    auto snapshot = std::make_shared<Statistic>();
    // Clamped before the cast to 8 bits, which would otherwise wrap: 300 is stored as 255, not as
    // 44.
    snapshot->HQpointsAMount = static_cast<uint8_t>(std::clamp<int>(HighCommandPoints, 0, UINT8_MAX));
    // As the side's hexes stand now, not as it was last worked out, which each member of a room does at other moments.
    CalculateTurnIncome();
    snapshot->IncomeAmount = baseIncome;
    snapshot->MoneyAmount = MoneyAmount;
    snapshot->ManpowerAmount = GetFieldedManpower();
    snapshot->RealisticManpowerAmount = ManpowerAvailable;
    snapshot->NumberOfUnits = static_cast<int16_t>(CountOurUnits());
    snapshot->VPsAmount = static_cast<int16_t>(CountOurVPs());
    CountUnitTypesForStatistic(*snapshot);

    // The first snapshot of a turn stays.
    Stats.insert(static_cast<uint16_t>(CurrentMap().turnCount), snapshot);
}

int Player::CountOurUnits() const
{
    return static_cast<int>(std::ranges::count(ListOfUnits, false, &Unit::IsReserve));
}

int Player::CountOurVPs() const
{
    return static_cast<int>(std::ranges::count(BoardQueries::VictoryPoints(), Name, &Tile::OwnerName));
}

void Player::CountUnitTypesForStatistic(Statistic& o_statistic) const
{
    for (const auto& unit : ListOfUnits) {
        if (unit->IsReserve)
            continue;
        // Tanks, ships and planes count only if they can move, while artillery and infantry count
        // either way. Each test adds 0 or 1.
        const bool isMobile = unit->MaxMP != 0;
        o_statistic.TanksNumber += isMobile && unit->IsTank() && !unit->IsArmouredTrain;
        o_statistic.ShipsNumber += isMobile && unit->IsFilterBoat();
        o_statistic.PlanesNumber += isMobile && unit->IsPlane();
        o_statistic.ArtilleryNumber += unit->IsFilterArtillery();
        o_statistic.InfantryNumber += unit->IsFilterInfantry();
    }
}
