/*
 * Turns the policies held by both sides into additions to the damage of an exchange. ApplyPolicies
 * walks a table whose rows join a policy, the side that must hold it, a signed share, a basis and
 * a predicate; when holder and predicate both agree, AmountOf works out a rounded amount and
 * Exchange::Add books it to the breakdown and the running damage together. Shares are taken from
 * the base, not from the running damage, so policies add up instead of compounding and the order
 * of rows doesn't change the sum. The exchange's base, strength and listed base damage must be
 * filled in beforehand.
 */
#include "battlefield/combat/exchange.h"

namespace {
using Type = Combatant::Type;
using Filter = Combatant::Filter;
using enum TileTypes;

enum class Holder { Dealer, Target };

// What a share is taken of. With a base of 20, a strength of 0.5 and a share of 0.3, Base gives 6
// and BaseByStrength gives 3.
enum class Basis {
    Base,
    BaseByStrength,
    BaseByStrengthNeverALoss,
    // As the preview lists it, before a dive bomber's doubling against ships.
    ListedBase
};

struct PolicyEffect {
    Policies::Type policy;
    Holder holder;
    // A fraction, not a percentage; a negative one lowers the damage, as the rows held by the
    // target do.
    float share;
    Basis basis;
    bool (*applies)(const Exchange&);
};

// Goes by type alone, so a ground unit aboard a transport still counts as fighting on land.
bool IsLandBattle(const Exchange& p_fire)
{
    return !p_fire.dealer.Is(Type::Boat, Type::Plane) && !p_fire.target.Is(Type::Boat, Type::Plane);
}

template <auto... Kinds> bool DealerIs(const Exchange& p_fire)
{
    return p_fire.dealer.Is(Kinds...);
}

template <auto DealerKind, auto TargetKind> bool Matches(const Exchange& p_fire)
{
    return p_fire.dealer.Is(DealerKind) && p_fire.target.Is(TargetKind);
}

// Terrain is read from BattleHex, the hex of the unit attacked first, so a unit firing back is
// judged by its own hex and not by the attacker's.
template <TileTypes... Terrain> bool IsFoughtIn(const Exchange& p_fire)
{
    return IsLandBattle(p_fire) && IsTerrain(p_fire.BattleHex(), Terrain...);
}

// Keeps the rows that use it to the opening shot: an attacker that holds such a policy gets no
// relief from the return fire.
bool IsAttack(const Exchange& p_fire)
{
    return !p_fire.isRetaliation;
}

bool IsSpearhead(const Exchange& p_fire)
{
    return p_fire.dealer.Is(Type::Tank, Filter::CAS) || p_fire.dealer->IsMechanized;
}

bool ShellsTheShore(const Exchange& p_fire)
{
    return p_fire.dealer.Is(Type::Boat) && !p_fire.target->IsOnBoat && !p_fire.target.Is(Type::Plane, Type::Boat);
}

bool IsSubmarineOnTheHunt(const Exchange& p_fire)
{
    return p_fire.dealer->IsSubmarine && !p_fire.target.Is(Type::Plane);
}

// Bocage is recognised by the tile's name, while forest and marsh go by terrain type, so renaming
// a tile can switch this bonus on or off.
bool IsFoughtInCover(const Exchange& p_fire)
{
    return IsFoughtIn<FOREST, MARSH>(p_fire) ||
           (IsLandBattle(p_fire) && p_fire.BattleHex().Name.contains(TileType::kBocage));
}

bool IsFoughtInSnow(const Exchange& p_fire)
{
    return IsLandBattle(p_fire) && p_fire.BattleHex().enumSeason == TileSeason::WINTER;
}

bool IsFoughtInSand(const Exchange& p_fire)
{
    return IsLandBattle(p_fire) && p_fire.BattleHex().Season == Seasons::kDesert;
}

// The movement test leaves out units with the infantry filter that can't move at all.
bool IsFieldInfantry(const Combatant& p_combatant)
{
    return p_combatant.Is(Filter::Infantry) && p_combatant->MaxMP > 0;
}

// Strength must be above one half, so a unit at exactly 0.5 gets nothing.
bool IsMassOfInfantry(const Exchange& p_fire)
{
    return IsFieldInfantry(p_fire.dealer) && p_fire.strength > 0.5f && p_fire.dealer->Lvl <= 2;
}

bool IsInfantryAgainstTank(const Exchange& p_fire)
{
    return IsFieldInfantry(p_fire.dealer) && p_fire.target.Is(Type::Tank);
}

bool IsLanding(const Exchange& p_fire)
{
    return p_fire.dealer->IsOnBoat;
}

bool IsGreen(const Exchange& p_fire)
{
    return p_fire.dealer->Lvl < 2;
}

using enum Holder;
using enum Basis;

// clang-format off
constexpr PolicyEffect kEffects[] = {
    {Policies::Blitzkrieg,                  Dealer,  0.2f,  BaseByStrength, IsSpearhead},
    {Policies::Shore_bombardment,           Dealer,  0.2f,  BaseByStrength, ShellsTheShore},
    {Policies::Wolfpack,                    Dealer,  0.3f,  BaseByStrength, IsSubmarineOnTheHunt},
    {Policies::Air_supremacy,               Dealer,  0.2f,  BaseByStrength, DealerIs<Type::Plane>},
    {Policies::Artillery_barrage,           Dealer,  0.2f,  BaseByStrength, DealerIs<Filter::Artillery>},
    {Policies::Organized_defenses,          Target, -0.2f,  Base,           IsAttack},
    {Policies::Superior_bombing_protection, Dealer,  0.3f,  Base,           Matches<Filter::AA, Type::Plane>},
    {Policies::Urban_tactics,               Dealer,  0.3f,  BaseByStrength, IsFoughtIn<CITY, HARBOUR, FACTORY, REFINERY>},
    {Policies::Forest_tactics,              Dealer,  0.3f,  BaseByStrength, IsFoughtInCover},
    {Policies::Winter_soldiers,             Dealer,  0.3f,  BaseByStrength, IsFoughtInSnow},
    {Policies::Desert_rats,                 Dealer,  0.3f,  BaseByStrength, IsFoughtInSand},
    {Policies::Human_wave,                  Dealer,  0.3f,  BaseByStrength, IsMassOfInfantry},
    {Policies::Camouflage,                  Target, -0.1f,  Base,           IsAttack},
    {Policies::Magnetic_grenades,           Dealer,  0.3f,  BaseByStrengthNeverALoss, IsInfantryAgainstTank},
    {Policies::Armoured_skirts,             Target, -0.2f,  Base,           IsInfantryAgainstTank},
    {Policies::Landing_expert,              Dealer,  0.3f,  BaseByStrength, IsLanding},
    {Policies::Highlands_experts,           Dealer,  0.3f,  BaseByStrength, IsFoughtIn<MOUNTAIN, HILL>},
    {Policies::Conscription1,               Dealer, -0.05f, Base,           IsGreen},
    {Policies::Conscription2,               Dealer, -0.1f,  Base,           IsGreen},
    {Policies::Conscription3,               Dealer, -0.2f,  Base,           IsGreen},
    {Policies::Improved_AP_shells,          Dealer,  0.3f,  ListedBase,     Matches<Filter::Antitank, Type::Tank>},
    {Policies::Fleet_in_being,              Dealer,  0.25f, BaseByStrength, DealerIs<Filter::Boat>},
};
// clang-format on

int AmountOf(const PolicyEffect& p_effect, const Exchange& p_fire)
{
    switch (p_effect.basis) {
    case Base: return p_fire.OfBase(p_effect.share);
    case BaseByStrength: return p_fire.OfBaseByStrength(p_effect.share);
    // With a positive share the product can fall below zero only through a negative base or
    // strength; the absolute value then makes it a gain of the same size.
    case BaseByStrengthNeverALoss: return std::abs(p_fire.OfBaseByStrength(p_effect.share));
    // Reads the breakdown instead of the exchange's base, and leaves strength out, so a weakened
    // unit gets the full share.
    case ListedBase: return RoundHalfEven(static_cast<float>(p_fire.breakdown.baseDamageBreakdown) * p_effect.share);
    }
    return 0;
}
} // namespace

void ApplyPolicies(Exchange& p_fire)
{
    for (const PolicyEffect& effect : kEffects) {
        // The dealer is whoever fires this shot, so in retaliation the Dealer rows serve the unit
        // that was attacked.
        const Combatant& holder = effect.holder == Dealer ? p_fire.dealer : p_fire.target;
        // Rows are rounded one by one and several can apply. Fresh artillery with a base of 20,
        // firing into a city with both Artillery_barrage and Urban_tactics, gains 4 + 6 = 10.
        if (holder.Has(effect.policy) && effect.applies(p_fire))
            p_fire.Add(&DamageBreakdown::policyBreakdown, AmountOf(effect, p_fire));
    }
}
