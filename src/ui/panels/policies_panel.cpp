/*
 * Builds the policy rows from the current player's state and turns a click on one into an adoption
 * or a removal. Refreshing rebuilds both lists from scratch, and a hidden panel skips it, so
 * showing the panel refreshes too. A click passes its tests, then waits for the confirmation
 * window, and ChangePolicy applies the answer and refreshes again. The chosen category is a row
 * number in the list that CategoriesInPlay returns.
 */
#include "ui/panels/policies_panel.h"

#include "battlefield/board_events.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player/policy_cost.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "ui/confirmation.h"
#include "ui/panels/panel_kit.h"

namespace {

using enum Policies::Categories;

struct Category {
    Policies::Categories value;
    const char* nameKey;
};

// The position in this list is the row number that SelectCategory takes, so the order matters. The
// optional categories shift with the rules: Occupation is row 6 with Partisans alone, and row 8 if
// Manpower is on as well.
std::vector<Category> CategoriesInPlay()
{
    const PlayerSettings& rules = PlayerSettings::GetInstance();
    std::vector<Category> categories{{Doctrines, "txt-doctrines"},
                                     {Military_tactics, "txt-military tactics"},
                                     {Field_modifications, "txt-field modifications"},
                                     {Units_production, "txt-units production"},
                                     {Infrastructures, "txt-infrastructures"},
                                     {National_focuses, "txt-national focuses"}};
    if (rules.Manpower || rules.TechTree)
        categories.push_back({Economy, "txt-economy"});
    if (rules.Manpower)
        categories.push_back({Conscription, "txt-conscription"});
    if (rules.Partisans)
        categories.push_back({Occupation, "txt-occupation"});
    return categories;
}

PolicySlot SlotOf(const Policy& p_policy, const Player& p_side)
{
    // An active policy is never marked too expensive, because a click on it asks for removal,
    // which has no price test.
    const bool isActive = p_side.HasActivePolicy(p_policy.Type);
    return {.type = int(p_policy.Type),
            .name = Text("polname-" + p_policy.Name),
            .description = Text("poldescr-" + p_policy.Name),
            .picture = "UI/Policies/" + p_policy.Name,
            .cost = PolicyCostFor(p_side, p_policy),
            .isActive = isActive,
            .isTooExpensive = !isActive && p_side.HighCommandPoints < PolicyCostFor(p_side, p_policy)};
}

} // namespace

void PoliciesGO::OnCreate()
{
    instance = this;
    UIManager::Register(BattlePanel::Policies, this, {}, [this] { ManagePoliciesPanel(); });
    connect(&BoardEvents::Get(), &BoardEvents::CurrentPlayerChanged, this, &PoliciesGO::RefreshPolicies);
}

void PoliciesGO::OnShow()
{
    RefreshPolicies();
    UIManager::HandleMenuStacking(BattlePanel::Policies);
}

void PoliciesGO::ManagePoliciesPanel()
{
    PlayClick();
    if (!PlayerSettings::GetInstance().Policies)
        Toast("info-disabled policies");
    else if (CheckLocalTurn() && (IsShown() || IsHumanInCharge()))
        SetShown(!IsShown());
}

void PoliciesGO::OpenPoliciesPanel()
{
    PlayClick();
    if (!IsHumanInCharge() || !CheckLocalTurn())
        return;
    // In a campaign this refuses to open the panel, while one already open falls through to the
    // settings test.
    if (CurrentMap().IsCampaign && !IsShown())
        Toast("info-not available in campaign");
    else if (PlayerSettings::GetInstance().Policies)
        SetShown(true);
    else
        Toast("info-disabled policies");
}

void PoliciesGO::ClosePoliciesPanel()
{
    PlayClick();
    SetShown(false);
}

void PoliciesGO::SelectCategory(int p_row)
{
    PlayClick();
    // A row outside the list falls back to 0.
    category = categories.Has(p_row) ? p_row : 0;
    RefreshPolicies();
}

void PoliciesGO::RefreshPolicies()
{
    if (!IsShown())
        return;
    const Player& side = *TurnState::currPlayer;
    std::vector<PolicyCategoryRow> categoryRows;
    std::vector<PolicySlot> policyRows;
    for (const Category& each : CategoriesInPlay()) {
        // The size before the new row is added equals that row's index, so this is true for the
        // chosen category alone.
        const bool isChosen = std::ssize(categoryRows) == category;
        PolicyCategoryRow& row = categoryRows.emplace_back(PolicyCategoryRow{Text(each.nameKey)});
        for (const auto& policy : Policies::GetAllPolicies()) {
            if (policy->Category == each.value && side.HasActivePolicy(policy->Type))
                row.active = Text("polname-" + policy->Name);
            if (policy->Category == each.value && isChosen)
                policyRows.push_back(SlotOf(*policy, side));
        }
    }
    categories = std::move(categoryRows);
    policies = std::move(policyRows);
    highCommandPoints = DescribeHQPoints(side);
}

void PoliciesGO::ClickOnPolicy(int p_type)
{
    PlayClick();
    const auto type = Policies::Type(p_type);
    const std::shared_ptr<Policy> policy = Policies::GetPolicy(type);
    if (!IsShown() || !MayGiveOrders() || !policy)
        return;

    const Player* side = TurnState::currPlayer;
    const bool adopts = !side->HasActivePolicy(type);
    if (adopts && side->HighCommandPoints < PolicyCostFor(*side, *policy))
        return Toast("error-not enough hq points");
    const QString question =
        adopts ? Text("info-are you sure war") : Text("info-confirmation remove policy") + policy->Name + " ?";
    // The window may be answered later, so the lambda keeps the player who was asked; if another
    // is current by then, nothing happens.
    StaticClass::ShowConfirmationWindow(question, [=, this] {
        if (side == TurnState::currPlayer)
            ChangePolicy(type, adopts);
    });
}

void PoliciesGO::ChangePolicy(Policies::Type p_type, bool p_adopts)
{
    Player& side = *TurnState::currPlayer;
    if (p_adopts) {
        const std::shared_ptr<Policy> policy = Policies::GetPolicy(p_type);
        // The price is read before the policy is added, so that the policy itself can't influence
        // it.
        side.HighCommandPoints -= PolicyCostFor(side, *policy);
        side.AddPolicy(policy, true);
    } else {
        side.RemovePolicy(p_type, true);
    }
    RefreshPolicies();
    RefreshManpowerAndIncome();
}
