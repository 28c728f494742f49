/*
 * Runs a side's housekeeping: income, command points, repairs of its victory points and automatic
 * resupply of its units. ManageMoneyAndDestroyedTiles pays the side and then walks the victory
 * points, adding to the lists and counters on MapGO that describe the side on turn.
 * ManageAutoResupply spends from the same purse, so what has been paid in limits how many units it
 * can serve.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/numerics.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "turns/turn_steps.h"

namespace {

constexpr int kHQPointsAtWar = 5;
constexpr int kHQPointsAtPeace = 3;
constexpr int kHQPointsFromCommanders = 3;

struct PolicyUpkeep {
    Policies::Type policy;
    int points;
};

// In the order in which they are paid. Once the points run out, the rest are dropped.
// clang-format off
constexpr PolicyUpkeep kPolicyUpkeep[] = {
    {Policies::Military_scientists_1,  1},
    {Policies::Military_scientists_2,  2},
    {Policies::Aggressive_propaganda,  1},
    {Policies::Resistance_suppresion,  2},
    {Policies::Army_training,          2},
    {Policies::Bigger_command_centers, 1},
    {Policies::Mutual_Support_Pact,    3},
    {Policies::Strategic_Flexibility,  1},
    {Policies::War_economy,            1},
    {Policies::Total_mobilization,     2},
};
// clang-format on

void GrantHQPoints(Player& p_side)
{
    int points = p_side.IsAtPeace() ? kHQPointsAtPeace : kHQPointsAtWar;
    if (p_side.HasActivePolicy(Policies::Commanders_development_program))
        points += kHQPointsFromCommanders;
    // The balance is not restored after a policy is dropped, so one shortfall drops each active
    // policy further down, however cheap. At peace with 3 points, Military_scientists_2 leaves 1,
    // Army_training takes it to -1 and goes, and War_economy goes too. A balance of exactly 0
    // still keeps the policy.
    for (const PolicyUpkeep& upkeep : kPolicyUpkeep) {
        if (!p_side.HasActivePolicy(upkeep.policy))
            continue;
        points -= upkeep.points;
        if (points < 0)
            p_side.RemovePolicy(upkeep.policy, false);
    }
    p_side.AddHQPoints(std::max(points, 0), false);
}

void PayIncome(Player& p_side)
{
    // The sum is made in 64 bits because income and event money could together overflow 32. Event
    // money may be negative, and is cleared below so that it counts once.
    p_side.AddMoney(Narrow<int32_t>(int64_t{p_side.CalculateTurnIncome()} + p_side.EventMoneyToProcess), false);
    p_side.EventMoneyToProcess = 0;
}

void AdvanceRepairs(TileGO& p_hex)
{
    Tile& tile = *p_hex.tile;
    if (tile.NumberOfTurnsAtLowProd == 0)
        return;
    --tile.NumberOfTurnsAtLowProd;
    // Efficient workers take off a second turn, but only while one is left, so the count stops at
    // 0: from 3 it goes to 1, then to 0.
    if (tile.NumberOfTurnsAtLowProd > 0 && tile.ownerPlayer &&
        tile.ownerPlayer->HasActivePolicy(Policies::Efficient_workers))
        --tile.NumberOfTurnsAtLowProd;

    if (tile.NumberOfTurnsAtLowProd == 0 && tile.Name.contains(TileNames::kDestroyed))
        tile.Name.chop(TileNames::kDestroyedSuffix.size());
    p_hex.SetSprite();
}

bool IsMajorVPOfFaction(const Tile& p_tile, const Player& p_side)
{
    if (!p_tile.PrimaryObjective || !p_tile.ownerPlayer)
        return false;
    // Neutral sides share a faction without being allies, so a neutral side counts only the hexes
    // it owns itself.
    return p_side.Faction == Factions::kNeutral ? p_tile.ownerPlayer == &p_side
                                                : p_tile.ownerPlayer->Faction == p_side.Faction;
}

} // namespace

void ManageMoneyAndDestroyedTiles(Player& p_side)
{
    // Nothing is paid on the first turn or on a loaded game; the lists below are filled in either
    // case.
    if (CurrentMap().turnCount > 1 && !MenuState::isLoadedGame) {
        GrantHQPoints(p_side);
        p_side.AddNewTurnManpower();
        PayIncome(p_side);
    }

    for (TileGO* hex : MapGO::listOfAllVps) {
        if (!hex->tile->IsVictoryPoint)
            continue;
        if (hex->tile->OwnerName == p_side.Name) {
            // This list and the counter below are only added to here, so they must be reset before
            // the next call.
            MapGO::listOfCurrentPlayerVPs.push_back(hex);
            if (!MenuState::isLoadedGame)
                AdvanceRepairs(*hex);
        }
        if (IsMajorVPOfFaction(*hex->tile, p_side))
            ++MapGO::numberOfCapturedMajorVPByFaction;
    }
    emit BoardEvents::Get().VictoryPointsChanged();
}

void ManageAutoResupply(Player& p_side, bool p_isEndOfTurn)
{
    std::vector<std::shared_ptr<Unit>> units;
    std::ranges::copy_if(p_side.ListOfUnits, std::back_inserter(units),
                         [](const auto& p_unit) { return p_unit->AutoSupplies && !p_unit->IsReserve; });
    // The dearest units are served first while the money lasts; equal costs keep the order of the
    // side's list.
    StableSortBy(units, &Unit::Cost, std::greater<>());

    for (const auto& unit : units) {
        const int32_t moneyBefore = p_side.MoneyAmount;
        if (moneyBefore < 1)
            return;
        if (!unit->IsOnBoard())
            continue;
        unit->unitGO->CalculateSupplyRoute(false);
        // Health comes before ammunition and fuel, and so has the first claim on the money.
        if (p_isEndOfTurn)
            unit->ResupplyHP();
        unit->ResupplyAmmoAndFuel();
        if (p_side.MoneyAmount != moneyBefore && unit->unitGO)
            unit->unitGO->UpdateAllUnitsInfo();
    }
}
