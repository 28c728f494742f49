/*
 * Works out a side's income, upkeep and manpower from its victory points, units and policies, and
 * changes its money, HQ points and manpower. The Calculate methods store their results in the
 * side's fields as well as returning them, and later steps read those fields, so the order of
 * calls matters. Sums are made in 64 bits or with saturating helpers, so large values stop at the
 * limit instead of wrapping. Changes go through small helpers that keep the limits, announce the
 * news and send the side when asked.
 */
#include "model/board_queries.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player/tile_income.h"
#include "model/player_settings.h"
#include "model/shares.h"
#include "model/tile.h"
#include "model/unit.h"

#include <span>

namespace {

// Of each table only the first active policy counts.
struct PolicyShare {
    Policies::Type policy;
    float share;
};

constexpr PolicyShare kOccupationIncome[] = {
    {Policies::Balanced_Approach, 0.15f},
    {Policies::Aggressive_Approach, 0.08f},
    {Policies::Secret_Police, 0.05f},
    {Policies::Forced_labor, 0.3f},
};

constexpr PolicyShare kOccupationManpower[] = {
    {Policies::Balanced_Approach, 0.15f},
    {Policies::Aggressive_Approach, 0.08f},
    {Policies::Secret_Police, 0.05f},
    {Policies::Forced_labor, 0.05f},
};

constexpr PolicyShare kMobilizationIncome[] = {
    {Policies::Early_mobilization, 0.05f},
    {Policies::Partial_mobilization, 0.1f},
    {Policies::War_economy, 0.15f},
    {Policies::Total_mobilization, 0.25f},
};

constexpr PolicyShare kMobilizationVillageDrain[] = {
    {Policies::Early_mobilization, 0.05f},
    {Policies::Partial_mobilization, 0.15f},
    {Policies::War_economy, 0.3f},
    {Policies::Total_mobilization, 0.5f},
};

// These multiply the whole ceiling, while the shares in the other tables are taken of a base and
// then added or subtracted.
constexpr PolicyShare kConscription[] = {
    {Policies::Conscription1, 1.1f},
    {Policies::Conscription2, 1.2f},
    {Policies::Conscription3, 1.3f},
};

constexpr float kOvertimeIndustryGain = 0.35f;
constexpr float kOvertimeVillageLoss = 0.4f;
constexpr float kPropagandaGain = 0.3f;
constexpr float kMinorMonthlyCeilingGrowth = 0.01f;
constexpr float kMajorMonthlyCeilingGrowth = 0.02f;
constexpr float kCeilingMonthDays = 31;
constexpr float kRecruitmentMonthDays = 30;

// Both limits fit in int16_t, so the cast in ChangeHQPoints loses nothing.
constexpr int kMinHQPoints = -32767;
constexpr int kMaxHQPoints = 100;
constexpr int kMaxHQPointsWithBiggerCenters = 200;

// What the computer's sides get at each difficulty, easiest first.
constexpr float kMonthlyRecruitment[] = {0.03f, 0.045f, 0.06f, 0.09f};
constexpr uint8_t kIncomeModifiers[] = {5, 10, 20, 30};

int DifficultyIndex()
{
    const int level = PlayerSettings::GetInstance().DifficultyLevel;
    // A level outside the range counts as the nearest end, and the easiest becomes row 0.
    return std::clamp(level, Difficulty::kEasy, Difficulty::kHardcore) - Difficulty::kEasy;
}

float FirstActive(std::span<const PolicyShare> p_table, const PolicySet& p_policies)
{
    for (const PolicyShare& row : p_table) {
        if (p_policies.Has(row.policy))
            return row.share;
    }
    return 0;
}

std::vector<Tile*> VictoryPointsOf(const Player& p_side)
{
    // Takes the list already held for the side if there is one, and otherwise filters the board's
    // victory points by owner. The caller gets its own vector either way.
    if (const std::vector<Tile*>* held = SteadyVictoryPoints::HeldBy(p_side.Name))
        return *held;
    std::vector<Tile*> tiles = BoardQueries::VictoryPoints();
    std::erase_if(tiles,
                  [&](const Tile* p_tile) { return !p_tile->IsVictoryPoint || p_tile->OwnerName != p_side.Name; });
    return tiles;
}

// With a base of 100, a factory or refinery adds 35 and a village loses 40.
int OvertimeIncome(const Tile& p_tile, int p_base)
{
    if (p_tile.enumType == TileTypes::FACTORY || p_tile.enumType == TileTypes::REFINERY)
        return ShareOf(p_base, kOvertimeIndustryGain);
    return p_tile.Name == TileNames::kVillage ? -ShareOf(p_base, kOvertimeVillageLoss) : 0;
}

struct TileIncome {
    int earned = 0;
    int lostToDestruction = 0;
};

TileIncome IncomeOf(const Tile& p_tile, const Player& p_side, const PolicySet& p_policies)
{
    // A tile without an owner record is judged as if p_side held it.
    const Player& owner = p_tile.ownerPlayer ? *p_tile.ownerPlayer : p_side;
    const bool occupied = owner.Country != p_tile.OriginalCountryOwner;
    const int base = BaseIncomeOf(p_tile);
    TileIncome income{occupied ? p_tile.OccupiedMoneyProductionPerTurn : base};

    // While production is low, the earnings move to the loss. Under Minimized_destruction each
    // gets half, rounded down: 45 becomes 22 earned and 22 lost.
    if (base >= 1 && p_tile.NumberOfTurnsAtLowProd != 0) {
        const bool minimized = p_policies.Has(Policies::Minimized_destruction);
        income.lostToDestruction = minimized ? income.earned / 2 : income.earned;
        income.earned = minimized ? income.earned / 2 : 0;
    }
    // A tile that earns nothing gets no policy income either. Where half is left, the policy
    // shares are still taken of the full base.
    if (income.earned >= 1)
        income.earned += PolicyIncomeOf(p_tile, occupied, p_policies);
    return income;
}

int64_t ManpowerOf(const Tile& p_tile, const Player& p_side, const PolicySet& p_policies)
{
    // Zero in the editor's field means that it sets nothing, so the tile's own value counts.
    const int base = p_tile.EditorOverwrite_manpower != 0 ? p_tile.EditorOverwrite_manpower : p_tile.Manpower;
    int64_t manpower = base;
    if (p_tile.OriginalCountryOwner != p_side.Country)
        manpower = int64_t{p_tile.OccupiedManpower} + ShareOf(base, FirstActive(kOccupationManpower, p_policies));
    if (p_tile.enumType == TileTypes::CITY && p_tile.Name == TileNames::kVillage)
        manpower -= ShareOf(base, FirstActive(kMobilizationVillageDrain, p_policies));
    return manpower;
}

// Call this once ManpowerMax holds the sum of the tiles, since the growth is a share of it. For a
// major country with 10000 and 31 days per turn, it is 200 a turn: nothing on turn 1, 600 on turn
// 4, and 780 then with Aggressive_propaganda.
int64_t CeilingGrowthSoFar(const Player& p_side, const PolicySet& p_policies)
{
    const Map& map = CurrentMap();
    if (map.NumberOfDaysThatGoesByPerTurn < 1)
        return 0;

    const float rate = Countries::IsMinor(p_side.Country) ? kMinorMonthlyCeilingGrowth : kMajorMonthlyCeilingGrowth;
    const float months = static_cast<float>(map.NumberOfDaysThatGoesByPerTurn) / kCeilingMonthDays;
    const int perTurn = Truncate(months * (static_cast<float>(p_side.ManpowerMax) * rate));
    const int growth = Saturate(perTurn * (int64_t{map.turnCount} - 1));
    return int64_t{growth} + (p_policies.Has(Policies::Aggressive_propaganda) ? ShareOf(growth, kPropagandaGain) : 0);
}

void ChangeMoney(Player& p_side, int64_t p_change)
{
    // Money stops at zero: taking 150 from 100 leaves 0.
    p_side.MoneyAmount = std::max(0, Saturate(p_side.MoneyAmount + p_change));
}

void AnnounceMoney(const Player& p_side, bool p_sendRPC)
{
    emit ModelEvents::Get().MoneyChanged();
    if (p_sendRPC)
        p_side.Sync();
}

// Unlike money, HQ points may go below zero. The cap is applied anew at every change, so a side
// with 150 that has lost Bigger_command_centers drops to 100 even when points are added.
void ChangeHQPoints(Player& p_side, int64_t p_change, bool p_sendRPC)
{
    const int cap = p_side.GetMaxHQPoints();
    p_side.HighCommandPoints =
        static_cast<int16_t>(std::clamp<int64_t>(p_side.HighCommandPoints + p_change, kMinHQPoints, cap));
    if (p_sendRPC && !MenuState::isEditor)
        p_side.Sync();
}

void AnnounceManpower(const Player& p_side, bool p_sendRPC)
{
    // Without finite manpower the available amount is computed afresh on request, so there is no
    // stored pool to announce.
    if (MenuState::isEditor || !PlayerSettings::GetInstance().FiniteManpower)
        return;
    emit ModelEvents::Get().ManpowerChanged();
    if (p_sendRPC)
        p_side.Sync();
}

} // namespace

int BaseIncomeOf(const Tile& p_tile)
{
    return p_tile.EditorOverwrite_income != 0 ? p_tile.EditorOverwrite_income : p_tile.MoneyProductionPerTurn;
}

int PolicyIncomeOf(const Tile& p_tile, bool p_isOccupied, const PolicySet& p_policies)
{
    const int base = BaseIncomeOf(p_tile);
    // All shares are taken of the base and do not compound. An occupied factory with base 100
    // under War_economy, Industrial_overtime and Balanced_Approach gets 15 + 35 + 15 = 65.
    int income = ShareOf(base, FirstActive(kMobilizationIncome, p_policies));
    if (p_policies.Has(Policies::Industrial_overtime))
        income += OvertimeIncome(p_tile, base);
    if (p_isOccupied)
        income += ShareOf(base, FirstActive(kOccupationIncome, p_policies));
    return income;
}

int Player::CalculateTurnIncome()
{
    const PolicySet policies = GetActivePolicies();
    int32_t fromTiles = 0;
    tilesDestroyedIncomeLoss = 0;
    for (const Tile* tile : VictoryPointsOf(*this)) {
        const TileIncome income = IncomeOf(*tile, *this, policies);
        AddSaturating(fromTiles, income.earned);
        AddSaturating(tilesDestroyedIncomeLoss, income.lostToDestruction);
    }

    // The modifier is in tenths and scales the tiles' income but not FixedIncome.
    turnIncome =
        Saturate(int64_t{FixedIncome} + TruncatedShareOf(fromTiles, static_cast<float>(IncomeModifier) / kFullIncome));
    // Taken before peace and upkeep are applied, with the destroyed tiles' loss put back. With 250
    // earned and 40 lost, baseIncome is 290, while turnIncome goes on from 250 and is halved to
    // 125 at peace.
    baseIncome = Saturate(int64_t{turnIncome} + tilesDestroyedIncomeLoss);
    if (IsAtPeace())
        turnIncome /= 2;
    // Comes after the halving for peace, because the upkeep has its own. The result may be
    // negative.
    if (PlayerSettings::GetInstance().Upkeep)
        AddSaturating(turnIncome, -int64_t{CalculateTotalUnitsUpkeep(true)});
    if (IsComputer && Faction == Factions::kNeutral)
        turnIncome /= 2;
    return turnIncome;
}

int Player::CalculateTotalUnitsUpkeep(bool p_applyReserveModifier)
{
    upkeepCost = 0;
    // At peace the reserve modifier is left out and the total is halved instead, so the two never
    // combine.
    for (const auto& unit : ListOfUnits)
        AddSaturating(upkeepCost, unit->GetUpkeepCost(p_applyReserveModifier && !IsAtPeace()));
    if (IsAtPeace())
        upkeepCost /= 2;
    return upkeepCost;
}

void Player::AddMoney(int p_amount, bool p_sendRPC)
{
    ChangeMoney(*this, p_amount);
    // In the editor the balance changes without touching the statistics or announcing anything.
    if (MenuState::isEditor)
        return;
    AddSaturating(TotalMoneyEarned, p_amount);
    AddSaturating(TurnMoneyEarned, p_amount);
    AnnounceMoney(*this, p_sendRPC);
}

void Player::RemoveMoney(int p_amount, bool p_sendRPC)
{
    // Widened before the sign is changed, because the lowest int has no positive counterpart.
    ChangeMoney(*this, -int64_t{p_amount});
    if (MenuState::isEditor)
        return;
    AddSaturating(TotalMoneySpent, p_amount);
    AddSaturating(TurnMoneySpent, p_amount);
    AnnounceMoney(*this, p_sendRPC);
}

int Player::GetMaxHQPoints() const
{
    return HasActivePolicy(Policies::Bigger_command_centers) ? kMaxHQPointsWithBiggerCenters : kMaxHQPoints;
}

void Player::AddHQPoints(int p_amount, bool p_sendRPC)
{
    ChangeHQPoints(*this, p_amount, p_sendRPC);
}

void Player::RemoveHQpoints(int p_amount, bool p_sendRPC)
{
    ChangeHQPoints(*this, -int64_t{p_amount}, p_sendRPC);
}

void Player::SetDefaultIncomeModifier()
{
    IncomeModifier = IsComputer ? kIncomeModifiers[DifficultyIndex()] : kFullIncome;
}

int Player::CalculateMaxManpower()
{
    const PolicySet policies = GetActivePolicies();
    ManpowerMax = 0;
    for (const Tile* tile : VictoryPointsOf(*this))
        AddSaturating(ManpowerMax, ManpowerOf(*tile, *this, policies));
    // Must follow the loop over the tiles and precede the halving, so that at peace the growth is
    // halved too.
    AddSaturating(ManpowerMax, CeilingGrowthSoFar(*this, policies));
    if (IsAtPeace())
        ManpowerMax /= 2;

    const float conscription = FirstActive(kConscription, policies);
    // With 10000 and Conscription2 the result is 12000, while ManpowerMax stays 10000.
    return conscription > 0 ? TruncatedShareOf(ManpowerMax, conscription) : ManpowerMax;
}

int Player::GetFieldedManpower()
{
    ManpowerUsed = GroundForces = AirForces = NavalForces = 0;
    for (const auto& unit : ListOfUnits) {
        // Boats are tested first, then planes, and whatever is neither counts as ground forces.
        int32_t& branch = unit->IsFilterBoat() ? NavalForces : unit->IsPlane() ? AirForces : GroundForces;
        AddSaturating(branch, unit->manpowerCost);
        AddSaturating(ManpowerUsed, unit->manpowerCost);
    }
    return ManpowerUsed;
}

int Player::GetAvailableManpower()
{
    if (PlayerSettings::GetInstance().FiniteManpower)
        return ManpowerAvailable;
    // Here the answer is the ceiling with conscription less what is fielded, and asking also
    // refreshes the stored manpower fields.
    return std::max(0, Saturate(int64_t{CalculateMaxManpower()} - GetFieldedManpower()));
}

int Player::GetManpowerGrowth()
{
    // Human sides recruit at the easiest rate whatever the difficulty. With a ceiling of 10000 and
    // 15 days per turn, that gives 150.
    const float rate = kMonthlyRecruitment[IsComputer ? DifficultyIndex() : 0];
    const float months = static_cast<float>(CurrentMap().NumberOfDaysThatGoesByPerTurn) / kRecruitmentMonthDays;
    return Truncate(months * (rate * static_cast<float>(CalculateMaxManpower())));
}

void Player::AddNewTurnManpower()
{
    AddManpower(GetManpowerGrowth(), true, false);
}

void Player::AddManpower(int p_amount, bool p_doMarginCheck, bool p_sendRPC)
{
    if (p_amount == 0)
        return;
    // Called for the fields they refresh: the margin and the cap below read ManpowerMax and
    // ManpowerUsed.
    CalculateMaxManpower();
    GetFieldedManpower();

    int64_t amount = p_amount;
    if (p_doMarginCheck) {
        // Fielded and available manpower together may not pass the ceiling. With 1000, 700 fielded
        // and 200 available, a gain of 150 is cut to 100.
        const int64_t margin = int64_t{ManpowerMax} - ManpowerUsed - ManpowerAvailable;
        if (margin < 1)
            return;
        amount = std::min(amount, margin);
    }
    // The cap holds without the margin check too, but then takes no account of fielded units.
    ManpowerAvailable = std::min(ManpowerMax, Saturate(ManpowerAvailable + amount));
    AnnounceManpower(*this, p_sendRPC);
}

void Player::RemoveManpower(int p_amount, bool p_sendRPC)
{
    if (p_amount == 0)
        return;
    AddSaturating(ManpowerAvailable, -int64_t{p_amount});
    AnnounceManpower(*this, p_sendRPC);
}

void Player::SetAvailableManpower(int p_amount)
{
    ManpowerAvailable = std::max(0, p_amount);
}
