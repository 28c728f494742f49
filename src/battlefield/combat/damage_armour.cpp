/*
 * Takes the target's armour off the damage of one shot. ApplyArmour picks the first rule that fits
 * the dealer and the target, and that rule subtracts either the full armour or a share of it.
 * Absorb stops at zero damage, while AbsorbInFull can go below. Where no rule fits, armour does
 * not count.
 */
#include "battlefield/combat/exchange.h"

namespace {
using Type = Combatant::Type;
using Filter = Combatant::Filter;

// The share of the target's armour that counts against each weapon.
constexpr float kAgainstInfantry = 0.1f;
constexpr float kAgainstArtillery = 0.2f;
constexpr float kShipAgainstArtillery = 0.3f;
constexpr float kShipAgainstDestroyer = 0.25f;
constexpr float kShipAgainstShip = 0.75f;
constexpr float kAgainstNavalGuns = 0.15f;
constexpr float kAgainstFighter = 0.5f;
// This one is for a bunker that fires, the next for a bunker under fire from a flamethrower.
constexpr float kAgainstBunker = 0.15f;
constexpr float kBunkerAgainstFlames = 0.15f;

float ArmourShare(const Exchange& p_fire, float p_share)
{
    return static_cast<float>(p_fire.target->Armour) * p_share;
}

// This can leave a debt that later bonuses have to pay off.
void AbsorbInFull(Exchange& p_fire)
{
    // With 20 damage against 25 armour -5 remains, and a later bonus of 10 lifts it to 5.
    p_fire.Add(&DamageBreakdown::armourBreakdown, -p_fire.target->Armour);
}

void Absorb(Exchange& p_fire, float p_share)
{
    // The breakdown records the whole share even if less damage was left to absorb. Armour 30 at a
    // share of 0.1 is listed as -3, yet 2 points of damage fall to 0 and not to -1.
    const int absorbed = RoundHalfEven(ArmourShare(p_fire, p_share));
    p_fire.breakdown.armourBreakdown = -absorbed;
    p_fire.damage -= std::min(absorbed, p_fire.damage);
}

void AbsorbBetweenShips(Exchange& p_fire)
{
    if (p_fire.dealer->IsPatrolBoat && !p_fire.dealer->IsDestroyer)
        return AbsorbInFull(p_fire);

    const float share = p_fire.dealer->IsDestroyer ? kShipAgainstDestroyer : kShipAgainstShip;
    Absorb(p_fire, share);
    p_fire.breakdown.armourBreakdown = -Truncate(ArmourShare(p_fire, share));
}

void AbsorbDirectFire(Exchange& p_fire)
{
    const int before = p_fire.damage;
    if (p_fire.dealer->HasFlamethrower && p_fire.target->NameHas(NameWord::Bunker)) {
        Absorb(p_fire, kBunkerAgainstFlames);
        p_fire.damage = std::max(0, std::min(before, p_fire.damage));
    } else {
        AbsorbInFull(p_fire);
        // Keeps armour below zero from adding damage.
        p_fire.damage = std::min(before, p_fire.damage);
    }
}
} // namespace

void ApplyArmour(Exchange& p_fire)
{
    const Combatant& dealer = p_fire.dealer;
    const Combatant& target = p_fire.target;
    const bool isTargetShip = target.Is(Filter::Boat);

    // The narrow case has to come before the infantry filter, which would let a tenth of the
    // armour count. Further down, planes that are not fighters return early and so ignore armour.
    if (dealer.Is(Type::Infantry) && target.Is(Type::Infantry))
        AbsorbInFull(p_fire);
    else if (dealer.Is(Filter::Infantry))
        Absorb(p_fire, kAgainstInfantry);
    else if (dealer.Is(Filter::Artillery))
        Absorb(p_fire, isTargetShip ? kShipAgainstArtillery : kAgainstArtillery);
    else if (dealer.Is(Filter::Boat) && isTargetShip && !dealer->IsSubmarine)
        AbsorbBetweenShips(p_fire);
    else if (dealer.Is(Filter::Boat) && !isTargetShip)
        Absorb(p_fire, kAgainstNavalGuns);
    else if (dealer.Is(Type::Plane) && dealer.Is(Filter::Fighter))
        Absorb(p_fire, kAgainstFighter);
    else if (dealer.Is(Type::Plane))
        return;
    else if (dealer->NameHas(NameWord::Bunker))
        Absorb(p_fire, kAgainstBunker);
    else if (dealer.Is(Filter::Antitank, Filter::Tank, Filter::AA) && !target->IsDropable)
        AbsorbDirectFire(p_fire);
}
