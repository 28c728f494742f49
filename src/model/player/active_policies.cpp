/*
 * Keeps a side's active policies and adjusts its research and HQ points as they come and go.
 * AddPolicy first removes what is held in the new policy's category, through RemovePolicy, so a
 * replacement also takes back research points and may earn a refund.
 */
#include "model/player.h"
#include "model/player/policy_cost.h"
#include "model/player_settings.h"
#include "model/shares.h"

namespace {

constexpr float kFlexibilityRefund = 0.3f;

int ResearchPointsGivenBy(Policies::Type p_type)
{
    switch (p_type) {
    case Policies::Military_scientists_1: return 1;
    case Policies::Military_scientists_2: return 2;
    default: return 0;
    }
}

void RefundIfFlexible(Player& p_side, Policies::Type p_type)
{
    if (!p_side.HasActivePolicy(Policies::Strategic_Flexibility))
        return;
    if (const auto entry = Policies::GetPolicy(p_type))
        p_side.AddHQPoints(TruncatedShareOf(PolicyCostFor(p_side, *entry), kFlexibilityRefund), false);
}

} // namespace

int PolicyCostFor(const Player& p_side, const Policy& p_policy)
{
    constexpr std::array kBornToWinter{Countries::kFinland, Countries::kSweden, Countries::kNorway};
    // The refund uses this price too, so a policy that was free gives nothing back.
    const bool isFree = p_policy.Type == Policies::Winter_soldiers && Contains(kBornToWinter, p_side.Country);
    return isFree ? 0 : p_policy.HighCommandPointsCost;
}

// The list holds at most one policy of each of the nine categories, so walking it needs no cache to go stale.
bool Player::HasActivePolicy(Policies::Type p_type) const
{
    if (!PlayerSettings::GetInstance().Policies)
        return false;
    for (const auto& policy : ListActivePolicies) {
        if (policy->Type == p_type)
            return true;
    }
    return false;
}

PolicySet Player::GetActivePolicies() const
{
    PolicySet active;
    if (PlayerSettings::GetInstance().Policies) {
        for (const auto& policy : ListActivePolicies)
            active.Add(policy->Type);
    }
    return active;
}

void Player::AddPolicy(std::shared_ptr<Policy> p_policy, bool p_sendRPC)
{
    // Walks a copy, because RemovePolicy erases from the list itself. It is told not to send, as
    // the Sync at the end covers the whole exchange.
    for (const auto& held : std::vector(ListActivePolicies)) {
        if (held->Category == p_policy->Category)
            RemovePolicy(held->Type, false);
    }
    NumberOfAvailableResearchPoints += ResearchPointsGivenBy(p_policy->Type);
    ListActivePolicies.push_back(std::move(p_policy));
    if (p_sendRPC)
        Sync();
}

void Player::RemovePolicy(Policies::Type p_type, bool p_sendRPC)
{
    const auto held = std::ranges::find(ListActivePolicies, p_type, &Policy::Type);
    if (held != ListActivePolicies.end()) {
        NumberOfAvailableResearchPoints -= ResearchPointsGivenBy(p_type);
        // Must come before the erase: Strategic_Flexibility then still counts when it is itself
        // the policy removed, and the refund still meets the HQ point cap that held until now.
        RefundIfFlexible(*this, p_type);
        ListActivePolicies.erase(held);
    }
    if (p_sendRPC)
        Sync();
}
