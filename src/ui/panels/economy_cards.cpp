/*
 * Works out the rows of the two cards that explain the current player's income and manpower. Every
 * late frame settles whether a card is offered, and a refresh passes the current player to the
 * card's own Describe, which replaces the summary and the details. The model supplies the figures;
 * the helpers here only sign, format and flag them as loss or total.
 */
#include "ui/panels/economy_cards.h"

#include "model/display_texts.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "ui/panels/panel_kit.h"
#include "ui/panels/unit_classes.h"

namespace {
constexpr int kNeutralUpkeepDivisor = 3;

// Only gains get an explicit plus: 50 becomes "+50", -50 keeps its own minus and counts as a loss,
// and 0 is a plain "0".
LedgerRow Money(const char* p_key, int p_amount, bool p_isTotal = false)
{
    return {p_key, (p_amount > 0 ? "+" : "") + QString::number(p_amount), p_amount < 0, p_isTotal};
}

LedgerRow Men(const char* p_key, int p_amount, const QString& p_note = {}, bool p_isTotal = false)
{
    return {p_key, StaticClass::GetManpowerForUI(p_amount) + p_note, p_amount < 0, p_isTotal};
}

// These need not add up to the total, which has discounts of its own.
std::vector<LedgerRow> UpkeepByClass(Player& p_player)
{
    std::vector<LedgerRow> rows;
    for (const UnitClass& unitClass : kUnitClasses) {
        int upkeep = 0;
        for (const std::shared_ptr<Unit>& unit : p_player.ListOfUnits) {
            if (unit->FilterType == unitClass.filter)
                upkeep += unit->GetUpkeepCost(true);
        }
        // The class's sum is divided, not each unit's cost, and the fraction is dropped: a neutral
        // side's 100 shows as -33. A class without units still gets its row.
        rows.push_back(
            Money(unitClass.nameKey, -upkeep / (p_player.Faction == Factions::kNeutral ? kNeutralUpkeepDivisor : 1)));
    }
    return rows;
}
} // namespace

void LedgerCard::OnLateFrame()
{
    isOffered = TurnState::currPlayer && IsHumanInCharge();
}

void LedgerCard::Refresh()
{
    // A card that is not offered keeps the rows it had. The flag also covers the case of no
    // current player.
    if (isOffered)
        Describe(*TurnState::currPlayer);
}

void MoneyTooltipGO::Describe(Player& p_player)
{
    const bool hasUpkeep = PlayerSettings::GetInstance().Upkeep;
    // Comes before the rows, which read the player's income fields.
    p_player.CalculateTurnIncome();

    std::vector<LedgerRow> rows{Money("txt-base income", p_player.baseIncome)};
    // Half the base income, rounded towards zero: 101 gives -50.
    if (p_player.IsAtPeace())
        rows.push_back(Money("txt-no war income penalty", -p_player.baseIncome / 2));
    if (p_player.tilesDestroyedIncomeLoss != 0)
        rows.push_back(Money("txt-destroyed tiles", -p_player.tilesDestroyedIncomeLoss));
    if (hasUpkeep)
        rows.push_back(Money("txt-units upkeep", -p_player.upkeepCost));
    rows.push_back(Money("txt-current income", p_player.turnIncome, true));
    summary = rows;
    details = hasUpkeep ? UpkeepByClass(p_player) : std::vector<LedgerRow>();
}

void ManpowerTooltipGO::Describe(Player& p_player)
{
    const int most = p_player.CalculateMaxManpower();
    const int fielded = p_player.GetFieldedManpower();
    const int available = p_player.GetAvailableManpower();
    const int growth = p_player.GetManpowerGrowth();
    summary = {Men("txt-max manpower", most, p_player.IsAtPeace() ? Text("txt-manpower no war penalty") : QString()),
               Men("txt-fielded manpower", fielded),
               Men("txt-available manpower", available,
                   (growth >= 0 ? "  (+" : "  (") + StaticClass::GetManpowerForUI(growth) + ')', true)};
    details = {Men("txt-ground forces", p_player.GroundForces), Men("txt-air forces", p_player.AirForces),
               Men("txt-naval forces", p_player.NavalForces)};
}
