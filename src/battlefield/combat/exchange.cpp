/*
 * Classifies units and decides whether one may damage another at all. The Combatant constructor
 * turns the unit's type and filter names into enums and fetches its owner's policies, so the
 * checks afterwards compare plain values. CanHarm first applies the bars that hold for both
 * directions, then hands over to CanAttack or CanRetaliate. In retaliation the dealer is the unit
 * that was attacked, and the target is the one that attacked it.
 */
#include "battlefield/combat/exchange.h"

#include "model/player.h"

namespace {
using Type = Combatant::Type;
using Filter = Combatant::Filter;

constexpr std::pair<QLatin1StringView, Type> kTypes[] = {
    {UnitType::kInfantry, Type::Infantry}, {UnitType::kTank, Type::Tank}, {UnitType::kArtillery, Type::Artillery},
    {UnitType::kPlane, Type::Plane},       {UnitType::kBoat, Type::Boat}, {UnitType::kAA, Type::AA},
};

constexpr std::pair<QLatin1StringView, Filter> kFilters[] = {
    {UnitFilter::kInfantry, Filter::Infantry},
    {UnitFilter::kTank, Filter::Tank},
    {UnitFilter::kArtillery, Filter::Artillery},
    {UnitFilter::kAntitank, Filter::Antitank},
    {UnitFilter::kAA, Filter::AA},
    {UnitFilter::kFighter, Filter::Fighter},
    {UnitFilter::kCAS, Filter::CAS},
    {UnitFilter::kBomber, Filter::Bomber},
    {UnitFilter::kBoat, Filter::Boat},
    {UnitFilter::kBuilding, Filter::Building},
};

// A name missing from the table gives Other instead of failing, so each enum used here needs that
// enumerator.
template <class Kind, size_t Count>
Kind KindNamed(const QString& p_name, const std::pair<QLatin1StringView, Kind> (&p_kinds)[Count])
{
    for (const auto& [name, kind] : p_kinds) {
        if (p_name == name)
            return kind;
    }
    return Kind::Other;
}

bool IsStoppedByTransport(const Exchange& p_fire)
{
    const Combatant& dealer = p_fire.dealer;
    if (dealer->IsDropable || (dealer->IsTrain && !dealer->IsArmouredTrain))
        return true;
    // From aboard a boat, artillery can't fire at all, and other units can't fire at boats or
    // planes.
    return dealer->IsOnBoat && (p_fire.target.Is(Type::Boat, Type::Plane) || dealer.Is(Filter::Artillery));
}

bool LacksTheWeapon(const Combatant& p_dealer, const Combatant& p_target)
{
    const bool carriesLoad = p_dealer->HasRockets || p_dealer->HasBombs || p_dealer->HasABomb || p_dealer->HasTorpedo;
    // A fighter without rockets, bombs or torpedo can't hurt a submarine, and a submerged one can
    // be hit by destroyers only.
    return (p_target->IsSubmarine && p_dealer.Is(Filter::Fighter) && !carriesLoad) ||
           (p_target->IsSubmerged && !p_dealer->IsDestroyer) ||
           (p_target.Is(Filter::Boat) && !p_dealer->CanAttackShips) ||
           (p_target.Is(Type::Plane) && p_dealer->AirDamage <= 0);
}

bool CanAttack(const Combatant& p_dealer, const Combatant& p_target)
{
    // A unit aboard a boat in harbour counts as a land target, so infantry and tanks may still
    // attack it.
    const bool isTargetAtSea = p_target->IsOnBoat && !IsTerrain(p_target.tile, TileTypes::HARBOUR);
    const bool firesOnLandOnly =
        !p_dealer->CanAttackShips &&
        (p_dealer->IsEngineers || p_dealer.Is(Type::Infantry, Filter::Antitank, Filter::Tank, Filter::AA));
    if (p_dealer->CurrAmmo == 0 || (isTargetAtSea && firesOnLandOnly))
        return false;
    // Submarines reach boats and units being carried by boat, nothing else.
    if (p_dealer->IsSubmarine && !p_target->IsOnBoat && !p_target.Is(Type::Boat))
        return false;
    // Bombers and CAS may not open fire on planes, yet CanRetaliate has no such bar, so they can
    // shoot back at a fighter.
    return !(p_target.Is(Type::Plane) && p_dealer.Is(Filter::CAS, Filter::Bomber));
}

// True when the attacker strikes from where the dealer can't answer. A ship, for example, is
// answered only by another ship or a coastal battery, and a submarine only by a destroyer.
bool IsBeyondReply(const Combatant& p_dealer, const Combatant& p_attacker)
{
    return p_attacker.Is(Filter::Artillery) || p_attacker->CoastalBattery ||
           (p_attacker.Is(Filter::AA) && p_dealer.Is(Type::Plane)) ||
           (p_attacker.Is(Filter::Boat) && !p_dealer.Is(Filter::Boat) && !p_dealer->CoastalBattery) ||
           (p_attacker->IsSubmarine && !p_dealer->IsDestroyer);
}

bool CanRetaliate(const Combatant& p_dealer, const Combatant& p_attacker)
{
    // A bomber's gunners fire on when its bombs are gone.
    if (p_dealer->CurrAmmo == 0 && !p_dealer.Is(Filter::Bomber, Filter::CAS))
        return false;
    if (p_dealer->IsOnBoat && !IsTerrain(p_dealer.tile, TileTypes::HARBOUR))
        return false;
    // A surfaced submarine fires back at planes only, a submerged one at nobody.
    if (p_dealer->IsSubmerged || (p_dealer->IsSubmarine && !p_attacker.Is(Type::Plane)))
        return false;
    // Type and filter are separate: a unit with the artillery filter but the tank type may fire
    // back, plain artillery may not.
    if (p_dealer.Is(Filter::Artillery) && !p_dealer.Is(Type::Tank) && !p_dealer->CoastalBattery)
        return false;
    return !IsBeyondReply(p_dealer, p_attacker);
}
} // namespace

// Holds references into the counter, its unit and its tile, so the counter must stand on a tile
// and outlive this object. Members are initialised in the order they are declared, which is why
// unit has to be declared ahead of type, filter and policies. A unit without an owner gets a
// default PolicySet.
Combatant::Combatant(const UnitGO& p_counter)
    : counter(p_counter), unit(*p_counter.unit), tile(*p_counter.tileGO->tile), type(KindNamed(unit.Type, kTypes)),
      filter(KindNamed(unit.FilterType, kFilters)),
      policies(unit.OwnerPlayer ? unit.OwnerPlayer->GetActivePolicies() : PolicySet())
{}

bool CanHarm(const Exchange& p_fire)
{
    if (IsStoppedByTransport(p_fire) || LacksTheWeapon(p_fire.dealer, p_fire.target))
        return false;
    return p_fire.isRetaliation ? CanRetaliate(p_fire.dealer, p_fire.target) : CanAttack(p_fire.dealer, p_fire.target);
}
