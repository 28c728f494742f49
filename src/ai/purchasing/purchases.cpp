/*
 * Runs the computer's purchases for a turn, from the head count to the placing of what was bought.
 * BuyReinforcements clears the marks of the turn, counts the units and then calls PurchaseUnits
 * repeatedly; each try has to pass MayPurchase, takes an entry from ChooseCandidate and hands it
 * to Purchase. The counts come first because the choice and its odds rest on them.
 */
#include "ai/ai.h"
#include "battlefield/map_go.h"
#include "model/board_queries.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {

constexpr float kThinManpowerReserve = 0.15f;
constexpr int kDeepManpowerPool = 1000000;
constexpr int kInfantryPerEngineer = 10;

// The fuller its purse, counted in turns of income, the more of that income a side lets upkeep take.
struct UpkeepAllowance {
    float savedTurns;
    float share;
};
constexpr UpkeepAllowance kUpkeepAllowances[] = {{10, 0.95f}, {5, 0.90f}, {4, 0.85f},
                                                 {3, 0.80f},  {2, 0.75f}, {1.5f, 0.70f}};
constexpr float kAllowanceWithSavings = 0.65f;
constexpr float kAllowanceWithoutSavings = 0.60f;

bool IsRunningOutOfMen(Player& p_side, int p_available)
{
    const int fielded = p_side.GetFieldedManpower();
    const int growth = p_side.GetManpowerGrowth();
    if (p_available <= growth)
        return true;
    // MayPurchase has made sure of at least one man, so with nobody fielded the quotient is
    // infinite and not thin. 100,000 left against 1,000,000 fielded give 0.10, which is thin, but
    // stops purchases only if one of the three further conditions holds too.
    return float(p_available) / float(fielded) < kThinManpowerReserve &&
           (p_side.ManpowerMax < kDeepManpowerPool || p_available <= int64_t{2} * growth ||
            p_side.MoneyAmount < p_side.baseIncome);
}

} // namespace

void AI::BuyReinforcements()
{
    Player& us = *TurnState::currPlayer;
    us.CalculateTurnIncome();
    _purchaseUnitsLoopCounter = 0;
    _boughtCommanderThisTurn = _boughtArmouredTrainThisTurn = _boughtSupplyDepotThisTurn = false;
    // CheckWinningWar sets _enemies_production, so it has to run before this.
    if (us.IsAtPeace() || _enemies_production == 0 || MapGO::listOfCurrentPlayerVPs.empty())
        return;

    CountOurUnits();
    CountEnemyUnits();
    if (_upkeepSettingON)
        _currentUpkeepCost = us.CalculateTotalUnitsUpkeep(false);
    if (_manpowerSettingON)
        _currentAvailableManpower = us.GetAvailableManpower();
    {
        // Every try weighs the side's men against its points, which buying does not move; placing may.
        const SteadyVictoryPoints steady;
        for (int call = 0; call < _maxUnitPurchaseAmount; ++call)
            PurchaseUnits(call == 0);
    }
    DeployUnits();
}

// Buys at most one unit. Every try counts against the turn's limit.
void AI::PurchaseUnits(bool p_initializeDatabase)
{
    // The counter runs on across the calls of one turn: with a limit of 5 units, all 5 calls share
    // 10 tries, so failed tries cannot go on without end.
    while (++_purchaseUnitsLoopCounter <= 2 * _maxUnitPurchaseAmount && MayPurchase()) {
        if (std::exchange(p_initializeDatabase, false))
            ListCandidates();
        if (_unitsToChooseFromStore.empty())
            return;
        const Unit* kind = ChooseCandidate();
        if (kind && Purchase(*kind) == PurchaseResult::Settled)
            return;
    }
}

bool AI::MayPurchase() const
{
    if (CurrentMap().DisablePurchases)
        return false;
    if (_manpowerSettingON) {
        const bool isFinite = PlayerSettings::GetInstance().FiniteManpower;
        if (_currentAvailableManpower < 1 ||
            (isFinite && IsRunningOutOfMen(*TurnState::currPlayer, _currentAvailableManpower)))
            return false;
    }
    return !(_upkeepSettingON && GetUpkeepToBaseIncomeRatio() >= GetUpkeepThresholdForAcceptingNewUnits());
}

// Not a number with neither upkeep nor income, which blocks no purchase and disbands no unit.
float AI::GetUpkeepToBaseIncomeRatio() const
{
    const int income = TurnState::currPlayer->baseIncome;
    return float(_currentUpkeepCost) / float(income != 0 ? income : _currentUpkeepCost);
}

float AI::GetUpkeepThresholdForAcceptingNewUnits() const
{
    const Player& us = *TurnState::currPlayer;
    for (const UpkeepAllowance& allowance : kUpkeepAllowances) {
        // The table runs from the fullest purse down and the first fit wins, so its order matters.
        // With an income of 100 and 450 in hand, 4 * 100 is the first amount reached, which allows
        // 0.85.
        if (us.MoneyAmount >= double{allowance.savedTurns} * us.baseIncome)
            return allowance.share;
    }
    return us.MoneyAmount > us.baseIncome ? kAllowanceWithSavings : kAllowanceWithoutSavings;
}

bool AI::HasRoomForEngineers() const
{
    // The division drops its remainder: a second engineer unit needs 2 <= infantry / 10, so 19
    // infantry are too few and 20 suffice.
    return _numberOfOurEngineers == 0 || _numberOfOurEngineers + 1 <= _numberOfOurInfantry / kInfantryPerEngineer;
}

// Null if this try finds nothing.
const Unit* AI::ChooseCandidate()
{
    const QLatin1StringView drawn = DrawKind();
    const auto dearestWith = [this](bool Unit::*p_ability) -> const Unit* {
        // Stops at the first match, which is the dearest only as long as the list is kept in that
        // order.
        const auto found = std::ranges::find(_unitsToChooseFromStore, true, p_ability);
        return found != _unitsToChooseFromStore.end() ? found->get() : nullptr;
    };

    const bool wantsDepot = supplyDepotNeeded && _hasSupplyDepots;
    if (wantsDepot && _numberOfOurEngineers == 0)
        _engineersNeeded = true;
    // Engineers go before the depot, which is sought only once we own some. Both bypass the odds;
    // the kind drawn above counts only if neither applies.
    if (_engineersNeeded && _hasEngineers && HasRoomForEngineers())
        return dearestWith(&Unit::IsEngineers);
    if (wantsDepot && _ownsEngineers && !_boughtSupplyDepotThisTurn)
        return dearestWith(&Unit::IsSupplyDepot);
    return PickByOdds(drawn);
}
